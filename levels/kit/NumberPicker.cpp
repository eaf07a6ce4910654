/*
 * Keeps one whole number that buttons step up and down, and writes it to a text. Changes pass
 * through Set, which applies the floor and then redraws, so stored value and text stay in step
 * while the text exists. ReadDisplay goes the other way and parses what the text holds at that
 * moment.
 */
#include "levels/kit/NumberPicker.h"

#include <cstdint>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/TypedAnswer.h"

namespace levelkit {

void NumberPicker::Attach(eng::Text* display, std::optional<int> floor, int start) {
  display_.Reset(display);
  floor_ = floor;
  Set(start);
}

void NumberPicker::BindButtons(eng::Button* up, eng::Button* down, eng::Button* clear,
                               bool replace) {
  for (eng::Button* b : {up, down, clear})
    if (b && replace) b->onClick.RemoveAllListeners();
  OnClick(up, [this] { Step(1); });
  OnClick(down, [this] { Step(-1); });
  OnClick(clear, [this] { Set(floor_.value_or(0)); });
}

void NumberPicker::Step(int delta) {
  // Saturates instead of wrapping, however long the player taps.
  const long long next = static_cast<long long>(value_) + delta;
  // At 2147483647 a step of 1 gives 2147483648 in the wider type and is cut back.
  Set(next > INT32_MAX ? INT32_MAX : next < INT32_MIN ? INT32_MIN : static_cast<int>(next));
}

void NumberPicker::Set(int value) {
  value_ = floor_ && value < *floor_ ? *floor_ : value;
  Show();
}

std::optional<int> NumberPicker::ReadDisplay() const {
  const eng::Text* t = display_.get();
  return t ? ParseWholeNumber(t->text) : std::nullopt;
}

void NumberPicker::Show() {
  if (eng::Text* t = display_.get()) t->SetText(std::to_string(value_));
}

}  // namespace levelkit

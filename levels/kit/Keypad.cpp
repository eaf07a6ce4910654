/*
 * Collects typed digits in a string and mirrors them in texts. The single-display keypad redraws
 * the whole string after an edit and parses it to a number when asked. The slot keypad writes one
 * digit per text and compares as text, so leading zeros count there.
 */
#include "levels/kit/Keypad.h"

#include <functional>

#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/TypedAnswer.h"

namespace levelkit {

void Keypad::Attach(eng::Text* display, int maxDigits) {
  display_.Reset(display);
  maxDigits_ = maxDigits;
  Clear();
}

void Keypad::BindKeys(const std::vector<eng::Ref<eng::Button>>& keys) {
  // The handlers capture `this`, so the keypad must stay alive and in place while the buttons can
  // call it. Buttons past index 9 stay unbound, as they have no digit.
  for (size_t i = 0; i < keys.size() && i < 10; ++i)
    OnClick(keys[i].get(), [this, i] { Press(static_cast<int>(i)); });
}

void Keypad::DescribeKeys(eng::Fields& f, const char* press, const char* clear, const char* erase) {
  f.Method<int>(press, std::function<void(int)>([this](int d) { Press(d); }));
  if (clear) f.Method(clear, [this] { Clear(); });
  if (erase) f.Method(erase, [this] { Delete(); });
}

void Keypad::Press(int digit) {
  if (locked_ || digit < 0 || digit > 9) return;
  // A limit of 0 skips this test. The default of 9 digits tops out at 999999999, which fits a
  // 32-bit int.
  if (maxDigits_ > 0 && static_cast<int>(digits_.size()) >= maxDigits_) return;
  digits_.push_back(static_cast<char>('0' + digit));
  Show();
}

void Keypad::Delete() {
  if (locked_ || digits_.empty()) return;
  digits_.pop_back();
  Show();
}

void Keypad::Clear() {
  digits_.clear();
  Show();
}

std::optional<int> Keypad::Value() const { return ParseWholeNumber(digits_); }

bool Keypad::Is(int expected) const {
  auto v = Value();
  // An empty display has no value, so it does not match even an expected 0.
  return v && *v == expected;
}

void Keypad::Show() {
  if (eng::Text* t = display_.get()) t->SetText(digits_);
}

void SlotKeypad::Attach(std::vector<eng::Ref<eng::Text>> slots) {
  slots_ = std::move(slots);
  Clear();
}

void SlotKeypad::Press(int digit) {
  if (full() || digit < 0 || digit > 9) return;
  // The length before the push is the slot index: with two digits typed, the third goes to
  // slots_[2]. The full() test above keeps it in range.
  const size_t slot = digits_.size();
  digits_.push_back(static_cast<char>('0' + digit));
  if (eng::Text* t = slots_[slot].get()) t->SetText(digits_.substr(slot, 1));
}

void SlotKeypad::Clear() {
  digits_.clear();
  for (auto& s : slots_)
    if (eng::Text* t = s.get()) t->SetText("");
}

}  // namespace levelkit

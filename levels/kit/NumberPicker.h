#pragma once
// Number picker: a number stepped by up/down (and clear) buttons, shown in a text and read on
// OK. For the "count them and set the number" riddles (27, 28, 30, 40, 72, 91, 138, 176, 216).
#include <optional>

#include "engine/scene/Ref.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace levelkit {

// A level keeps one as a member, attaches its display at Start and binds its buttons (or routes
// its own methods to Step). The number starts at `start` and never goes below `floor` (none:
// unbounded, negative numbers show with a minus sign).
class NumberPicker {
 public:
  void Attach(eng::Text* display, std::optional<int> floor = 0, int start = 0);
  // Binds the buttons (any may be missing): up adds 1, down subtracts 1, clear goes back to the
  // floor (0 when unbounded). `replace` drops the buttons' configured listeners first.
  void BindButtons(eng::Button* up, eng::Button* down, eng::Button* clear = nullptr,
                   bool replace = false);
  void Step(int delta);
  void Set(int value);
  int value() const { return value_; }
  // The number as the display reads it now (none when the display is missing or not a number).
  std::optional<int> ReadDisplay() const;

 private:
  void Show();
  eng::Ref<eng::Text> display_;
  std::optional<int> floor_ = 0;
  int value_ = 0;
};

}  // namespace levelkit

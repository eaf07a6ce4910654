#pragma once
// Keypad: digit keys type into a display, clear and delete edit it, OK reads the number; or the
// digits fill N slots. For the keypad riddles (57, 75, 77, 78, 79, 89, 230).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"

namespace eng {
class Button;
class Fields;
class Text;
}  // namespace eng

namespace levelkit {

// The digits typed so far, shown in a text. Keys are buttons bound by their index, or template
// controls routed to the level's key method with the digit (named `OnclickNumber_7`).
class Keypad {
 public:
  // `maxDigits` 0: no limit (the number then reads as none once it passes 32 bits).
  void Attach(eng::Text* display, int maxDigits = 9);
  // Button i types the digit i (a level's `numbersBtn`).
  void BindKeys(const std::vector<eng::Ref<eng::Button>>& keys);
  // Declares the level's routed methods: `press(int digit)`, and `clear()` / `erase()` when
  // named.
  void DescribeKeys(eng::Fields& f, const char* press, const char* clear = nullptr,
                    const char* erase = nullptr);

  // Ignored for anything but 0..9, when full or while locked.
  void Press(int digit);
  void Delete();
  void Clear();
  // A locked keypad ignores keys (a level that has ended).
  void SetLocked(bool locked) { locked_ = locked; }

  const std::string& digits() const { return digits_; }
  // The digits as a whole number (none when empty or too long for 32 bits).
  std::optional<int> Value() const;
  bool Is(int expected) const;

 private:
  void Show();
  eng::Ref<eng::Text> display_;
  std::string digits_;
  int maxDigits_ = 9;
  bool locked_ = false;
};

// One digit per slot, filled in order (level 230). Digits past the last slot are ignored.
class SlotKeypad {
 public:
  // Each slot shows its digit (or nothing); the slot count is the number of texts.
  void Attach(std::vector<eng::Ref<eng::Text>> slots);
  void Press(int digit);
  void Clear();
  bool full() const { return digits_.size() >= slots_.size(); }
  const std::string& digits() const { return digits_; }
  // Every slot is filled and reads `expected` ("1224").
  bool Is(std::string_view expected) const { return full() && digits_ == expected; }

 private:
  std::vector<eng::Ref<eng::Text>> slots_;
  std::string digits_;
};

}  // namespace levelkit

/*
 * Checks a typed number, word or time against a level's expected answer when OK is tapped or a
 * field is submitted. Both routes run CheckAnswer, which asks the concrete level whether its
 * precondition holds and whether its fields are right, then reports success or failure to the
 * level base. Numbers go through a strict 32-bit parse and words through a fixed case folding, so
 * neither depends on the device's locale. The number and word levels restore their constructor's
 * answer before the shared start-up code connects the listeners.
 */
#include "levels/kit/TypedAnswer.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/render/TextLayout.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "levels/LevelKit.h"

namespace levelkit {

namespace {
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Ranges where capitals and small letters alternate, capital first.
bool InPairedRange(char32_t c) {
  return (c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) ||
         (c >= 0x014A && c <= 0x0177) || (c >= 0x01DE && c <= 0x01EF) ||
         (c >= 0x01F8 && c <= 0x021F) || (c >= 0x0460 && c <= 0x0481) ||
         (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x052F) ||
         (c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF);
}
// The same with the capital on the odd code point.
bool InOddPairedRange(char32_t c) {
  return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E) ||
         (c >= 0x01CD && c <= 0x01DC) || (c >= 0x04C1 && c <= 0x04CE);
}

char32_t FoldOne(char32_t c) {
  // ASCII returns here whatever the character, so digits and punctuation never reach the tables
  // below.
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
  // In these blocks the small letter lies 0x20 above the capital: 0xC0 becomes 0xE0. The
  // multiplication sign 0xD7 and the unassigned 0x3A2 sit inside the ranges but have no small
  // form.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
      (c >= 0x410 && c <= 0x42F) || (c >= 0xFF21 && c <= 0xFF3A))
    return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x531 && c <= 0x556) return c + 0x30;
  // Setting the low bit turns 0x100 into 0x101 and leaves 0x101 as it is, so folding twice changes
  // nothing.
  if (InPairedRange(c)) return c | 1;
  // Here the odd code point is the capital: 0x139 becomes 0x13A, while 0x13A stays.
  if (InOddPairedRange(c)) return c % 2 ? c + 1 : c;
  switch (c) {
    case 0xB5:
      return 0x3BC;  // micro sign
    case 0x178:
      return 0xFF;  // Y with diaeresis
    case 0x17F:
      return 's';  // long s
    case 0x1A0:
      return 0x1A1;  // Vietnamese O horn
    case 0x1AF:
      return 0x1B0;  // Vietnamese U horn
    case 0x386:
      return 0x3AC;
    case 0x388:
    case 0x389:
    case 0x38A:
      return c + 0x25;
    case 0x38C:
      return 0x3CC;
    case 0x38E:
    case 0x38F:
      return c + 0x3F;
    case 0x3C2:
      return 0x3C3;  // final sigma
    case 0x4C0:
      return 0x4CF;
    case 0x1E9E:
      return 0xDF;  // capital sharp s
    default:
      return c;  // dotted capital I (U+0130) and dotless i (U+0131) included
  }
}
}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Catches blank input as well as a sign with no digits after it.
  if (text.empty()) return std::nullopt;
  // Runs after one sign is removed, so "--5" and "+-5" fail here; from_chars alone would accept
  // the remaining minus.
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // Leading zeros may be many ("0000057"); the magnitude is checked without them.
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  int64_t magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // A number too long even for 64 bits is reported through ec and gives no value.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The sign is applied in 64 bits before the range check, so "-2147483648" is accepted while
  // "2147483648" is not.
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

bool TypedNumberIs(const eng::InputField* field, int expected) {
  if (!field) return false;
  auto typed = ParseWholeNumber(field->text);
  return typed && *typed == expected;
}

std::u32string FoldCase(std::string_view utf8) {
  std::u32string s = eng::DecodeUtf8(utf8);
  for (char32_t& c : s) c = FoldOne(c);
  return s;
}

// Folding maps one code point to one code point, so "STRASSE" does not match "straße", although a
// capital sharp s does match the small one.
bool SameWordIgnoringCase(std::string_view typed, std::string_view answer) {
  return !typed.empty() && FoldCase(typed) == FoldCase(answer);
}

void TypedAnswerLevel::Describe(eng::Fields& f) {
  BaseLevel::Describe(f);
  f.Field("btOK", btOK);
}

void TypedAnswerLevel::Start() {
  BaseLevel::Start();
  OnClick(btOK.get(), [this] { CheckAnswer(); });
  for (eng::InputField* field : AnswerFields())
    if (field) field->onSubmit.AddListener([this](const std::string&) { CheckAnswer(); });
}

// With 7:30 expected and 7:45 typed, the hour field passes and the minute field is the one shaken.
// Missing fields are skipped, and if no present field is wrong the plain WrongAnswer is used.
void TypedAnswerLevel::CheckAnswer() {
  if (AnswerAllowed() && AnswerTyped()) {
    RightAnswer();
    return;
  }
  // A number that is wrong shakes its field; a precondition that fails shakes what was tapped.
  if (AnswerAllowed())
    for (eng::InputField* field : AnswerFields())
      if (field && !FieldRight(field)) {
        WrongAnswerShaking(field->gameObject());
        return;
      }
  WrongAnswer();
}

void TypedNumberLevel::Describe(eng::Fields& f) {
  TypedAnswerLevel::Describe(f);
  f.Field("inputField", inputField);
}

void TypedNumberLevel::Start() {
  resultAnswer = answer_;
  TypedAnswerLevel::Start();
}

std::vector<eng::InputField*> TypedNumberLevel::AnswerFields() const { return {inputField.get()}; }

bool TypedNumberLevel::AnswerTyped() const { return TypedNumberIs(inputField.get(), resultAnswer); }

void TypedWordLevel::Describe(eng::Fields& f) {
  TypedAnswerLevel::Describe(f);
  f.Field("inputField", inputField);
}

void TypedWordLevel::Start() {
  resultAnswer = answer_;
  TypedAnswerLevel::Start();
}

std::vector<eng::InputField*> TypedWordLevel::AnswerFields() const { return {inputField.get()}; }

bool TypedWordLevel::AnswerTyped() const {
  const eng::InputField* field = inputField.get();
  return field && SameWordIgnoringCase(field->text, resultAnswer);
}

void TypedTimeLevel::Describe(eng::Fields& f) {
  TypedAnswerLevel::Describe(f);
  f.Field("inputField_Hours", inputField_Hours);
  // The pointer is stored without copying its text, so the subclass's string must outlive the
  // level.
  f.Field(minutesName_, minutesField);
}

std::vector<eng::InputField*> TypedTimeLevel::AnswerFields() const {
  return {inputField_Hours.get(), minutesField.get()};
}

bool TypedTimeLevel::FieldRight(const eng::InputField* field) const {
  const HourMinute want = ExpectedTime();
  return TypedNumberIs(field, field == minutesField.get() ? want.minute : want.hour);
}

bool TypedTimeLevel::AnswerTyped() const {
  // One reading serves both comparisons, so hour and minute belong to the same moment even when
  // the expected time follows a clock.
  const HourMinute want = ExpectedTime();
  return TypedNumberIs(inputField_Hours.get(), want.hour) &&
         TypedNumberIs(minutesField.get(), want.minute);
}

}  // namespace levelkit

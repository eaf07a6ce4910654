#pragma once
// Typed answers: a number, a time (two fields) or a word typed into input fields and checked on
// OK. For the "type the answer" riddles (4, 13, 16, 52, 113, 171, 254, ...).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class Fields;
class InputField;
}  // namespace eng

namespace levelkit {

// An integer as an ordinary integer parse reads it: white space around it, one leading sign,
// decimal digits only, within 32 bits. Anything else (empty, "8.0", a word, too large) is none.
std::optional<int> ParseWholeNumber(std::string_view text);
// The field's text parses so and equals `expected` (a missing field holds nothing).
bool TypedNumberIs(const eng::InputField* field, int expected);

// `text` with every letter folded to its simple lower case, the same on every device: ASCII,
// Latin (Vietnamese and Turkish letters included), Greek, Cyrillic, Armenian and full-width
// Latin. No locale rule applies, so dotted capital I stays itself and never turns into "i".
std::u32string FoldCase(std::string_view utf8);
// Non-empty and equal to `answer` after folding; nothing is trimmed ("Mary " is not "mary").
bool SameWordIgnoringCase(std::string_view typed, std::string_view answer);

// Base of the typed-answer levels: OK (`btOK`), or Return in a field, is right when the fields
// hold the answer and the level's own condition holds, wrong otherwise; a wrong answer shakes
// the field at fault. Fields keep what was typed after a wrong answer.
class TypedAnswerLevel : public BaseLevel {
 public:
  eng::Ref<eng::Button> btOK;

  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;
  // The fields hold the answer.
  virtual bool AnswerTyped() const = 0;
  // The level's precondition ("the cover was moved first", "both mountains zoomed"): while it
  // fails, even the right answer is wrong.
  virtual bool AnswerAllowed() const { return true; }
  // The level's fields, in reading order; the first that is wrong shakes.
  virtual std::vector<eng::InputField*> AnswerFields() const = 0;
  // Whether that field holds its part of the answer.
  virtual bool FieldRight(const eng::InputField* field) const = 0;
  void CheckAnswer();
};

// One field, a whole number (levels 4, 13, 19, 113, ...).
class TypedNumberLevel : public TypedAnswerLevel {
 public:
  eng::Ref<eng::InputField> inputField;
  int resultAnswer = 0;

  void Describe(eng::Fields& f) override;

 protected:
  explicit TypedNumberLevel(int answer) : resultAnswer(answer), answer_(answer) {}
  void Start() override;
  bool AnswerTyped() const override;
  std::vector<eng::InputField*> AnswerFields() const override;
  bool FieldRight(const eng::InputField*) const override { return AnswerTyped(); }

 private:
  int answer_;
};

// One field, a word compared by FoldCase (level 254).
class TypedWordLevel : public TypedAnswerLevel {
 public:
  eng::Ref<eng::InputField> inputField;
  std::string resultAnswer;

  void Describe(eng::Fields& f) override;

 protected:
  explicit TypedWordLevel(std::string answer) : resultAnswer(answer), answer_(std::move(answer)) {}
  void Start() override;
  bool AnswerTyped() const override;
  std::vector<eng::InputField*> AnswerFields() const override;
  bool FieldRight(const eng::InputField*) const override { return AnswerTyped(); }

 private:
  std::string answer_;
};

// Hour and minute in two fields, both whole numbers (levels 16, 52). The levels name the minute
// field differently, so the subclass gives its name (a literal).
class TypedTimeLevel : public TypedAnswerLevel {
 public:
  eng::Ref<eng::InputField> inputField_Hours;
  eng::Ref<eng::InputField> minutesField;

  void Describe(eng::Fields& f) override;

  struct HourMinute {
    int hour = 0, minute = 0;
  };

 protected:
  explicit TypedTimeLevel(const char* minutesFieldName) : minutesName_(minutesFieldName) {}
  // Read at the moment of the tap (level 16 asks the clock).
  virtual HourMinute ExpectedTime() const = 0;
  bool AnswerTyped() const override;
  std::vector<eng::InputField*> AnswerFields() const override;
  bool FieldRight(const eng::InputField* field) const override;

 private:
  const char* minutesName_;
};

}  // namespace levelkit

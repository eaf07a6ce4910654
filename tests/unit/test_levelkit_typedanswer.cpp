// Typed answers: the number parse, case folding without the locale, and the typed-answer levels
// answered through the field and the OK button.
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "levels/kit/TypedAnswer.h"
#include "panels/WrongRightEffect.h"
#include "tests/unit/KitSceneFixture.h"

namespace {

using levelkit::ParseWholeNumber;
using levelkit::SameWordIgnoringCase;

TEST(LevelKitTypedAnswer, ParseWholeNumberReadsAnOrdinaryIntegerOnly) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"8", 8},
      {" 8 ", 8},
      {"+8", 8},
      {"\t-8\n", -8},
      {"057", 57},
      {"0", 0},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"8.0", std::nullopt},
      {"eight", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},
      {"+-8", std::nullopt},
      {"8 8", std::nullopt},
      {"+", std::nullopt},
      {"0x8", std::nullopt},
      {"00000000000000000057", 57},
      {"８", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseWholeNumber(c.text), c.value);
  }
}

TEST(LevelKitTypedAnswer, WordsMatchWhateverTheCaseAndTheDeviceLocale) {
  struct Case {
    const char* typed;
    const char* answer;
    bool same;
  };
  const Case cases[] = {
      {"mary", "Mary", true},
      {"MARY", "Mary", true},
      {"mArY", "Mary", true},
      {"Mary ", "Mary", false},  // nothing is trimmed
      {" Mary", "Mary", false},
      {"", "Mary", false},
      {"", "", false},  // an empty text is never an answer
      {"Marie", "Mary", false},
      // Dotted capital I and dotless i fold to themselves, never to a plain i.
      {"M\u0130NA", "mina", false},
      {"m\u0131na", "MINA", false},
      {"M\u0130NA", "m\u0130na", true},
      {"\u011eI\u015e", "\u011fi\u015f", true},            // Turkish G breve, S cedilla
      {"\u00c9T\u00c9", "\u00e9t\u00e9", true},            // Latin-1
      {"\u01af\u1eda\u0043", "\u01b0\u1edb\u0063", true},  // Vietnamese U horn, O horn acute
      {"\u041c\u0410\u0428\u0410", "\u043c\u0430\u0448\u0430", true},  // Cyrillic
      {"\u0401\u0436", "\u0451\u0416", true},
      {"\u039f\u0394\u039f\u03a3", "\u03bf\u03b4\u03bf\u03c2", true},  // final sigma
      {"\uff2d\uff21\uff32\uff39", "\uff4d\uff41\uff52\uff59", true},  // full width
      {"\uff2d\uff21\uff32\uff39", "mary", false},                     // width is not folded
      {"STRASSE", "stra\u00dfe", false},  // simple folding keeps sharp s
      {"\xff"
       "ary",
       "Mary", false},  // a stray byte is no letter
  };
  // A Turkish locale, where it exists, must change nothing.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "tr_TR.UTF-8")) std::setlocale(LC_ALL, "C");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " / " + c.answer);
    EXPECT_EQ(SameWordIgnoringCase(c.typed, c.answer), c.same);
  }
  std::setlocale(LC_ALL, before.c_str());
}

// A typed-number level whose precondition the test sets (the "cover moved first" levels).
class KitTypedNumber : public levelkit::TypedNumberLevel {
  QV_COMPONENT(KitTypedNumber)
 public:
  KitTypedNumber() : TypedNumberLevel(7) {}
  bool allowed = true;

 protected:
  bool AnswerAllowed() const override { return allowed; }
};

class KitTypedWord : public levelkit::TypedWordLevel {
  QV_COMPONENT(KitTypedWord)
 public:
  KitTypedWord() : TypedWordLevel("Mary") {}
};

class KitTypedTime : public levelkit::TypedTimeLevel {
  QV_COMPONENT(KitTypedTime)
 public:
  KitTypedTime() : TypedTimeLevel("inputField_Minute") {}
  HourMinute expected{9, 5};

 protected:
  HourMinute ExpectedTime() const override { return expected; }
};

struct TypedAnswerTest : qvtest::MainKitScene {
  // Builds the level on a fresh root with its field(s) and OK, as a template binds them.
  template <class L>
  L* Build() {
    eng::GameObject* root = NewRoot();
    L* level = root->AddComponent<L>();
    level->btOK.Reset(ButtonAt("btOK", {0, -250}));
    Frames(1);  // starts: OK is bound
    return level;
  }
  // Types each text into its field and taps OK: right (true), wrong (false) or neither.
  std::optional<bool> Answer(BaseLevel* level,
                             std::initializer_list<std::pair<eng::InputField*, const char*>> typed,
                             eng::Button* ok) {
    for (auto [field, text] : typed) TypeInto(field, text);
    const int wrongs = level->wrongAmount;
    Tap(ok);
    if (level->rightAnswered()) return true;
    if (level->wrongAmount > wrongs) return false;
    return std::nullopt;
  }
};

TEST_F(TypedAnswerTest, NumberCountsOnlyWhenThePreconditionHolds) {
  struct Case {
    const char* typed;
    bool allowed;
    bool right;
  };
  for (Case c : {Case{"7", true, true}, Case{" +7 ", true, true}, Case{"7", false, false},
                 Case{"8", true, false}, Case{"", true, false}, Case{"7 0", true, false}}) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\" allowed " + (c.allowed ? "yes" : "no"));
    auto* level = Build<KitTypedNumber>();
    level->inputField.Reset(FieldAt("inputField", {0, 0}));
    level->allowed = c.allowed;
    EXPECT_EQ(Answer(level, {{level->inputField.get(), c.typed}}, level->btOK.get()), c.right);
    EXPECT_EQ(level->inputField->text, c.typed);  // kept for editing after a wrong answer
  }
}

TEST_F(TypedAnswerTest, PreconditionIsReadAtTheTapSoAWrongTryCanBeFollowedByARightOne) {
  auto* level = Build<KitTypedNumber>();
  level->inputField.Reset(FieldAt("inputField", {0, 0}));
  level->allowed = false;
  EXPECT_EQ(Answer(level, {{level->inputField.get(), "7"}}, level->btOK.get()), false);
  level->allowed = true;  // the cover is moved now
  EXPECT_EQ(Answer(level, {}, level->btOK.get()), true);
}

TEST_F(TypedAnswerTest, TimeNeedsBothFieldsAsWholeNumbers) {
  struct Case {
    const char* hours;
    const char* minutes;
    bool right;
  };
  for (Case c :
       {Case{"9", "5", true}, Case{"09", "05", true}, Case{"9", "6", false}, Case{"21", "5", false},
        Case{"9", "", false}, Case{"", "5", false}, Case{"9:05", "5", false}}) {
    SCOPED_TRACE(std::string(c.hours) + " : " + c.minutes);
    auto* level = Build<KitTypedTime>();
    level->inputField_Hours.Reset(FieldAt("inputField_Hours", {-180, 0}));
    level->minutesField.Reset(FieldAt("inputField_Minute", {180, 0}));
    EXPECT_EQ(
        Answer(level,
               {{level->inputField_Hours.get(), c.hours}, {level->minutesField.get(), c.minutes}},
               level->btOK.get()),
        c.right);
  }
  // The minute field is known to templates by the level's own name.
  eng::Fields f;
  KitTypedTime probe;
  probe.Describe(f);
  EXPECT_NE(f.FindField("inputField_Minute"), nullptr);
  EXPECT_EQ(f.FindField("inputField_Mins"), nullptr);
}

TEST_F(TypedAnswerTest, WordIsTypedInAnyCaseButNotPadded) {
  struct Case {
    const char* typed;
    bool right;
  };
  for (Case c : {Case{"mary", true}, Case{"MARY", true}, Case{"mArY", true}, Case{"Mary ", false},
                 Case{"", false}, Case{"Mar", false}}) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    auto* level = Build<KitTypedWord>();
    level->inputField.Reset(FieldAt("inputField", {0, 0}));
    EXPECT_EQ(level->resultAnswer, "Mary");
    EXPECT_EQ(Answer(level, {{level->inputField.get(), c.typed}}, level->btOK.get()), c.right);
  }
}

// Return in a field submits as OK does; a wrong number shakes the field at fault.
TEST_F(TypedAnswerTest, ReturnSubmitsAndAWrongNumberShakesItsField) {
  WrongRightEffect* fx = WrongRightEffect::Instance();
  ASSERT_NE(fx, nullptr);
  // Fields bound before the level starts, as a template binds them.
  eng::GameObject* root = NewRoot();
  auto* level = root->AddComponent<KitTypedTime>();
  level->btOK.Reset(ButtonAt("btOK", {0, -250}));
  level->inputField_Hours.Reset(FieldAt("inputField_Hours", {-180, 0}));
  level->minutesField.Reset(FieldAt("inputField_Minute", {180, 0}));
  Frames(1);
  eng::InputField* hours = level->inputField_Hours.get();
  eng::InputField* minutes = level->minutesField.get();
  TypeInto(hours, "9");
  TypeInto(minutes, "6");
  Tap(minutes);
  feed().KeyDown("Return");
  Frames(1);
  EXPECT_EQ(level->wrongAmount, 1);
  EXPECT_EQ(fx->lastShaken(), minutes->gameObject());

  // Ended by a tap elsewhere, an edit submits nothing.
  Tap(hours);
  Tap(level->gameObject());
  EXPECT_EQ(level->wrongAmount, 1);

  TypeInto(minutes, "\b5");
  Tap(minutes);
  feed().KeyDown("Return");
  Frames(1);
  EXPECT_TRUE(level->rightAnswered());
  EXPECT_EQ(level->wrongAmount, 1);
}

}  // namespace

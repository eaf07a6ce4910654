/*
 * Checks the two stages that turn script text into usable arguments. SplitScript yields the words
 * of each line with its line number and collects errors, and Args then reads single words as
 * numbers, fingers or booleans and keeps a message when one does not fit. ParseDateTime is checked
 * separately for calendar and clock limits.
 */
#include <gtest/gtest.h>

#include "app/play/ScriptParser.h"

using namespace app::play;

TEST(ScriptSplit, WordsQuotesAndComments) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  // A # starts a comment only where a word would start, so WrongAnswer#2 stays whole. Quotes keep
  // spaces, # and even an empty word, and a trailing carriage return is dropped.
  const Case cases[] = {
      {"tap btOK", {"tap", "btOK"}},
      {"  tap\tbtOK   # lift the finger", {"tap", "btOK"}},
      {"tap WrongAnswer#2", {"tap", "WrongAnswer#2"}},
      {"type inputField \"12 + 3\"", {"type", "inputField", "12 + 3"}},
      {"type inputField \"\"", {"type", "inputField", ""}},
      {R"(expect text txt "say \"hi\" \\ ok")", {"expect", "text", "txt", R"(say "hi" \ ok)"}},
      {"expect text txt \"# not a comment\"", {"expect", "text", "txt", "# not a comment"}},
      {"tap-at -3 0.25\r", {"tap-at", "-3", "0.25"}},
  };
  for (const auto& c : cases) {
    std::vector<ParseError> errors;
    auto lines = SplitScript(c.text, &errors);
    ASSERT_TRUE(errors.empty()) << c.text;
    ASSERT_EQ(lines.size(), 1u) << c.text;
    EXPECT_EQ(lines[0].words, c.words) << c.text;
  }
}

TEST(ScriptSplit, LineNumbersSkipBlanksAndComments) {
  std::vector<ParseError> errors;
  auto lines = SplitScript("\xEF\xBB\xBF# header\n\nlaunch\n   \n# x\nwait 1\n", &errors);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].line, 3);
  EXPECT_EQ(lines[1].line, 6);
  EXPECT_TRUE(errors.empty());
}

TEST(ScriptSplit, UnterminatedQuoteIsReportedWithItsLine) {
  std::vector<ParseError> errors;
  auto lines = SplitScript("launch\ntype f \"abc\nwait 1", &errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 2);
  EXPECT_EQ(lines.size(), 2u);
}

TEST(ScriptArgs, TypedWordsExplainWhatWasExpected) {
  ScriptLine l{7, {"press-at", "10", "abc", "finger", "12"}};
  Args a(l);
  EXPECT_EQ(a.Number(1, "X"), 10.0);
  EXPECT_FALSE(a.Number(2, "Y"));
  EXPECT_NE(a.error().find("found 'abc'"), std::string::npos) << a.error();

  Args b(l);
  // The index is that of the word "finger"; the number after it, 12, is out of range.
  EXPECT_FALSE(b.Finger(3));
  EXPECT_NE(b.error().find("0-9"), std::string::npos);

  ScriptLine w{1, {"wait"}};
  Args c(w);
  // The count includes the command itself, so a bare "wait" has 1 word where 2 are required.
  EXPECT_FALSE(c.Count(2, 2, "wait SECONDS"));
  EXPECT_EQ(c.error(), "expected `wait SECONDS`, found 1 word");

  ScriptLine s{1, {"online", "maybe"}};
  Args d(s);
  EXPECT_FALSE(d.Bool(1));
  EXPECT_EQ(d.error(), "expected true|false, found 'maybe'");
}

TEST(ScriptArgs, DateTimes) {
  EXPECT_TRUE(ParseDateTime("2026-01-15", "10:00:00"));
  // 2028 is a leap year and 2026 is not, so only the first has a 29 February.
  EXPECT_TRUE(ParseDateTime("2028-02-29", "23:59:59"));
  EXPECT_FALSE(ParseDateTime("2026-02-29", "10:00:00"));
  EXPECT_FALSE(ParseDateTime("2026-13-01", "10:00:00"));
  EXPECT_FALSE(ParseDateTime("2026-01-15", "24:00:00"));
  EXPECT_FALSE(ParseDateTime("2026-01-15x", "10:00:00"));
}

// The monkey: a seeded run of random input holds every invariant and its script replays it; a
// broken invariant stops the run and the script ends at the step that broke it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "app/play/Monkey.h"
#include "app/play/PlayRunner.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string LastLine(const std::string& text) {
  size_t end = text.find_last_not_of('\n');
  size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

// A run over levels 1-40 writing into `dir`.
app::play::MonkeyOptions Options(unsigned seed, int events, const std::string& dir) {
  app::play::MonkeyOptions o;
  o.lastLevel = 40;
  o.events = events;
  o.seed = seed;
  o.outDir = dir;
  std::filesystem::create_directories(dir);
  return o;
}

}  // namespace

TEST(Monkey, SeededRunHoldsEveryInvariantAndReplays) {
  qvtest::ScratchDir dir;
  app::play::MonkeyOptions o = Options(7, 300, dir.File("a"));
  app::play::MonkeyResult r = app::play::RunMonkey(o);
  ASSERT_TRUE(r.passed) << r.message;
  EXPECT_EQ(r.events, 300);
  EXPECT_EQ(r.script, dir.File("a/monkey_7.play"));
  std::string text = ReadAll(r.script);
  // The run covers the device and the app's life, not only taps.
  for (const char* word : {"\ntap ", "\ndrag ", "\npress-at ", "\nkey Escape", "\nrelaunch",
                           "\nclock ", "\nonline ", "\nvideo ", "\nbackground", "\nstart-level "})
    EXPECT_NE(text.find(word), std::string::npos) << word;
  EXPECT_EQ(LastLine(text).rfind("expect unlocked ", 0), 0u) << LastLine(text);

  app::play::FileResult replay = app::play::RunPlayFile(r.script, {});
  EXPECT_TRUE(replay.passed) << "line " << replay.line << ": " << replay.message;

  // The same seed writes the same script.
  ASSERT_TRUE(app::play::RunMonkey(Options(7, 300, dir.File("b"))).passed);
  EXPECT_EQ(ReadAll(dir.File("b/monkey_7.play")), text);
}

TEST(Monkey, BrokenInvariantStopsTheRunAndTheScriptEndsThere) {
  qvtest::ScratchDir dir;
  app::play::MonkeyOptions o = Options(3, 50, dir.path().string());
  o.setup = {"pref-int HINT -1"};  // a store that already holds a negative count
  app::play::MonkeyResult r = app::play::RunMonkey(o);
  ASSERT_FALSE(r.passed);
  EXPECT_NE(r.message.find("hints never negative: -1 hints"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("`launch`"), std::string::npos) << r.message;
  std::string text = ReadAll(r.script);
  EXPECT_EQ(LastLine(text), "# monkey: " + r.message);
  EXPECT_TRUE(app::play::RunPlayFile(r.script, {}).passed);
}

TEST(Monkey, LevelsOutsideTheCatalogueAreAnError) {
  qvtest::ScratchDir dir;
  app::play::MonkeyOptions o = Options(1, 10, dir.path().string());
  o.firstLevel = o.lastLevel = 99999;
  app::play::MonkeyResult r = app::play::RunMonkey(o);
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.message, "no level of the catalogue is in 99999-99999");
}

TEST(Monkey, CommandLineErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--levels", "1-40", "--events", "10"},                         // no seed
      {"--levels", "40-1", "--events", "10", "--seed", "1"},          // backwards
      {"--levels", "0-3", "--events", "10", "--seed", "1"},           // no level 0
      {"--levels", "1-x", "--events", "10", "--seed", "1"},           // not a number
      {"--levels", "1-4", "--events", "-5", "--seed", "1"},           // negative
      {"--levels", "1-4", "--events", "10", "--seed", "1", "--out"},  // no value
      {"--levels", "1-4", "--events", "10", "--seed", "1", "--fast"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(app::play::RunMonkeyCommand(args), 2) << joined;
  }
}

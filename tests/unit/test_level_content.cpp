// The content check over the shipped catalogue, and the check catching each mistake a new
// contributor makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/LevelContent.h"
#include "engine/text/Localization.h"
#include "tests/unit/TestSupport.h"

namespace fs = std::filesystem;
using levelcontent::CheckOptions;
using levelcontent::Problem;

namespace {

// Levels whose template shows another level's texts on purpose: level -> IDQuestion, each with
// the reason.
const std::map<int, int> kQuestionExceptions = {};

// Runs the check on the resources and play scripts in the source tree rather than on a copy, so a
// level added there without its template, texts or script fails here. The problems are streamed
// into the failure message, which then names what to mend.
TEST(LevelContent, EveryListedLevelHasItsTemplateTextsAndPlayScript) {
  qvtest::LogCapture quiet;
  CheckOptions options;
  options.resources = fs::path(QV_SOURCE_DIR) / "resources";
  options.playDir = fs::path(QV_SOURCE_DIR) / "tests" / "play" / "levels";
  options.questionExceptions = kQuestionExceptions;
  std::vector<Problem> problems = levelcontent::Check(options);
  EXPECT_TRUE(problems.empty()) << levelcontent::Describe(problems);
}

// A tree of three levels that passes, which each case then breaks in one way.
class ContentTree {
 public:
  // Builds the folders first because an ofstream does not create them, and Write would then leave
  // no file without saying so. After that come the catalogue, one template and one play script per
  // level, and a text table.
  explicit ContentTree(const fs::path& root) : root_(root) {
    fs::create_directories(root / "resources" / "Config");
    fs::create_directories(root / "resources" / "Levels");
    fs::create_directories(root / "resources" / "Localization");
    fs::create_directories(root / "play");
    Write("resources/Config/LevelCatalogue.txt", "1\n2\n3\n");
    std::string csv = "Key";
    // One column per language after the key; the rows below add the same number of cells, so no
    // language lacks a text.
    for (auto language : eng::kLanguageNames) csv += "," + std::string(language);
    csv += "\n";
    for (int n = 1; n <= 3; ++n) {
      Level(n, n);
      for (const char* prefix : {"ques_level_", "hint_level_", "tips_level_"}) {
        csv += prefix + std::to_string(n);
        for (size_t i = 0; i < eng::kLanguageNames.size(); ++i) csv += ",text";
        csv += "\n";
      }
      Write("play/" + levelcontent::PlayScriptName(n), "start-level " + std::to_string(n) + "\n");
    }
    Write("resources/Localization/Levels.csv", csv);
  }
  // Writes the template over any earlier one. An empty name gives the root the name matching its
  // file, so Level(2, 9) changes only IDQuestion, to 9, and the table has no rows for that number.
  // The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
  void Level(int n, int question, const std::string& name = "") {
    Write(
        "resources/Levels/Level_" + std::to_string(n) + ".json",
        R"({"name": ")" + (name.empty() ? "Level_" + std::to_string(n) : name) +
            R"(", "components": [{"type": "Level_Test", "txtName": null, "txtQuestion": null, "IDQuestion": )" +
            std::to_string(question) + "}]}");
  }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before the next check reads it.
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(root_ / rel) << text;
  }
  // Removing a path that does not exist raises no error; a mistyped one leaves the tree whole and
  // shows up as a wrong problem count.
  void Remove(const std::string& rel) { fs::remove(root_ / rel); }
  // Drops the rows of these keys from the text file, or blanks one language of them.
  void EditTexts(const std::function<std::string(const std::string&)>& edit) {
    // getline strips the newline, so edit must put it back on the rows it keeps; an empty result
    // drops the row. All rows are read before Write truncates the same file.
    std::ifstream in(root_ / "resources/Localization/Levels.csv");
    std::string line, out;
    while (std::getline(in, line)) out += edit(line);
    Write("resources/Localization/Levels.csv", out);
  }
  CheckOptions Options() const { return {root_ / "resources", root_ / "play", {}}; }

 private:
  fs::path root_;
};

TEST(LevelContent, NamesEachMistakeByLevelAndFile) {
  struct Case {
    const char* what;
    std::function<void(ContentTree&)> make;
    std::vector<std::string> expected;  // one problem each, for level 2 unless it says level 0
    int level = 2;
  };
  const Case cases[] = {
      {"another level's question",
       [](ContentTree& t) { t.Level(2, 9); },
       {"Levels/Level_2.json: IDQuestion is 9, expected 2", "the text ques_level_9 is missing",
        "the text hint_level_9 is missing", "the text tips_level_9 is missing"}},
      {"the three texts missing",
       [](ContentTree& t) {
         // The comma closes the key, so just the three rows of level 2 match, whatever their
         // prefix.
         t.EditTexts([](const std::string& l) {
           return l.find("_level_2,") != std::string::npos ? std::string() : l + "\n";
         });
       },
       {"the text ques_level_2 is missing from Localization/*.csv",
        "the text hint_level_2 is missing", "the text tips_level_2 is missing"}},
      {"one language empty",
       [](ContentTree& t) {
         t.EditTexts([](const std::string& l) {
           // Arabic is the ninth language: blank it for the hint only.
           if (l.rfind("hint_level_2,", 0) != 0) return l + "\n";
           // The row is rebuilt with a single space at index 8, the ninth cell, so this case also
           // requires a blank cell to count as empty.
           std::string r = "hint_level_2";
           for (size_t i = 0; i < eng::kLanguageNames.size(); ++i) r += i == 8 ? ", " : ",text";
           return r + "\n";
         });
       },
       {"the text hint_level_2 is empty or missing in Arabic"}},
      {"no play script",
       [](ContentTree& t) { t.Remove("play/level_002.play"); },
       {"level_002.play is missing (every level has a play script that solves it)"}},
      {"a template missing in the middle",
       [](ContentTree& t) { t.Remove("resources/Levels/Level_2.json"); },
       {"Levels/Level_2.json is missing"}},
      {"a root with another name",
       [](ContentTree& t) { t.Level(2, 2, "Level_3"); },
       {"the root is named \"Level_3\", expected \"Level_2\""}},
      {"a root without a level script",
       [](ContentTree& t) { t.Write("resources/Levels/Level_2.json", R"({"name": "Level_2"})"); },
       {"the root carries no level script"}},
      {"a broken template",
       [](ContentTree& t) {
         // The template has no components either, hence the second expected problem.
         t.Write("resources/Levels/Level_2.json", R"({"name": "Level_2", "rekt": 1})");
       },
       {"unknown key \"rekt\"", "the root carries no level script"}},
      {"a bad catalogue line",
       [](ContentTree& t) { t.Write("resources/Config/LevelCatalogue.txt", "1\ntwo\n3\n"); },
       {"Config/LevelCatalogue.txt:2: expected a level number"},
       0},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, so one mistake cannot carry over into the next.
    qvtest::ScratchDir dir;
    qvtest::LogCapture quiet;
    ContentTree tree(dir.path());
    // The untouched tree must pass first; otherwise the problems found after the change could not
    // be put down to it.
    ASSERT_TRUE(levelcontent::Check(tree.Options()).empty())
        << levelcontent::Describe(levelcontent::Check(tree.Options()));
    c.make(tree);
    std::vector<Problem> problems = levelcontent::Check(tree.Options());
    // The count catches extra problems that the search below would miss. For the bad catalogue
    // line it must be exactly one, although level 2's files are still there.
    EXPECT_EQ(problems.size(), c.expected.size()) << c.what << "\n"
                                                  << levelcontent::Describe(problems);
    for (const std::string& e : c.expected) {
      bool found = false;
      // Matches part of the message, and only on a problem reported for the case's level.
      for (const Problem& p : problems)
        found |= p.level == c.level && p.what.find(e) != std::string::npos;
      EXPECT_TRUE(found) << c.what << ": expected \"" << e << "\" in\n"
                         << levelcontent::Describe(problems);
    }
  }
}

}  // namespace

// The shipped localization tables as content: every CSV in resources/Localization loads
// cleanly, and every key reads well in each of the game's languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/Window.h"
#include "engine/platform/DesktopAdNetwork.h"
#include "engine/text/Csv.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizationTable.h"
#include "tests/unit/TestSupport.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

const fs::path kFolder = fs::path(QV_SOURCE_DIR) / "resources" / "Localization";

std::vector<fs::path> CsvFiles() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kFolder))
    if (e.is_regular_file() && e.path().extension() == ".csv") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The cells as written, merged over all files by key and language: the table falls back to
// English for an empty cell, so only the raw cells show what is missing.
struct RawCell {
  std::string text;
  std::string where;  // "file:line"
};
using RawTable = std::map<std::string, std::map<std::string, RawCell>>;

struct RawContent {
  RawTable cells;
  std::vector<std::string> problems;  // headers the game cannot use
};

RawContent ReadRaw() {
  RawContent raw;
  for (const fs::path& file : CsvFiles()) {
    std::ifstream in(file, std::ios::binary);
    CsvDocument doc = ParseCsv(std::string(std::istreambuf_iterator<char>(in), {}));
    if (doc.records.empty()) continue;
    const std::vector<std::string>& header = doc.records[0].fields;
    const std::string name = file.filename().string();
    for (size_t c = 1; c < header.size(); ++c)
      if (!IsLanguageName(header[c]))
        raw.problems.push_back(name + ": column \"" + header[c] + "\" is not a language name");
    for (size_t r = 1; r < doc.records.size(); ++r) {
      const CsvRecord& rec = doc.records[r];
      if (rec.fields.size() != header.size() || rec.fields[0].empty()) continue;  // table reports
      for (size_t c = 1; c < header.size(); ++c)
        raw.cells[rec.fields[0]][header[c]] = {rec.fields[c],
                                               name + ":" + std::to_string(rec.line)};
    }
  }
  return raw;
}

// The "{0}"-style format items of a text ("{0:D2}" counts as "{0}").
std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex item(R"(\{(\d+)(?:[,:][^{}]*)?\})");
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), item), end; it != end; ++it)
    found.insert("{" + (*it)[1].str() + "}");
  return found;
}

std::string Join(const std::set<std::string>& items) {
  std::string s;
  for (const std::string& i : items) s += (s.empty() ? "" : " ") + i;
  return s.empty() ? "none" : s;
}

// One line per problem; a misspelt header would otherwise list every key.
std::string Report(const std::vector<std::string>& problems) {
  constexpr size_t kShown = 40;
  std::string s;
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) s += "\n  " + problems[i];
  if (problems.size() > kShown)
    s += "\n  ... and " + std::to_string(problems.size() - kShown) + " more";
  return s;
}

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

class TextsContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qvtest::LogCapture log;
    table_ = new LocalizationTable;
    loaded_ = table_->LoadFolder(kFolder.string());
    logLines_ = log.lines;
    raw_ = new RawContent(ReadRaw());
  }
  static void TearDownTestSuite() {
    delete table_;
    delete raw_;
    table_ = nullptr;
    raw_ = nullptr;
  }

  static inline LocalizationTable* table_ = nullptr;
  static inline RawContent* raw_ = nullptr;
  static inline bool loaded_ = false;
  static inline std::vector<qvtest::LogCapture::Line> logLines_;
};

TEST_F(TextsContentTest, LoadsWithoutErrorsOrWarnings) {
  ASSERT_TRUE(loaded_);
  EXPECT_FALSE(CsvFiles().empty());
  EXPECT_GT(table_->keyCount(), 0u);
  std::vector<std::string> problems;
  for (const auto& l : logLines_)
    if (l.level != LogLevel::Info) problems.push_back(l.text);
  EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST_F(TextsContentTest, HasExactlyTheGamesLanguages) {
  std::set<std::string> expected(kLanguageNames.begin(), kLanguageNames.end());
  std::set<std::string> got(table_->languages().begin(), table_->languages().end());
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(raw_->problems.empty()) << Report(raw_->problems);
}

TEST_F(TextsContentTest, EveryKeyHasTextInEveryLanguage) {
  std::vector<std::string> problems;
  for (const auto& [key, cells] : raw_->cells) {
    for (std::string_view language : kLanguageNames) {
      auto it = cells.find(std::string(language));
      if (it == cells.end()) {
        problems.push_back("\"" + key + "\" has no " + std::string(language) + " text");
        continue;
      }
      const std::string& text = it->second.text;
      if (IsBlank(text))
        problems.push_back(it->second.where + ": \"" + key + "\" is empty in " +
                           std::string(language));
      else if (IsBlank(text.substr(0, 1)) || IsBlank(text.substr(text.size() - 1)))
        problems.push_back(it->second.where + ": \"" + key + "\" in " + std::string(language) +
                           " starts or ends with white space");
    }
  }
  EXPECT_TRUE(problems.empty()) << Report(problems);
}

// A format item missing from a translation drops the number; an extra one fails formatting.
TEST_F(TextsContentTest, EveryLanguageHasTheFormatItemsOfEnglish) {
  std::vector<std::string> problems;
  for (const auto& [key, cells] : raw_->cells) {
    auto english = cells.find("English");
    if (english == cells.end()) continue;  // reported by the completeness check
    const std::set<std::string> want = Placeholders(english->second.text);
    for (const auto& [language, cell] : cells) {
      std::set<std::string> got = Placeholders(cell.text);
      if (got != want)
        problems.push_back(cell.where + ": \"" + key + "\" in " + language + " has " + Join(got) +
                           ", English has " + Join(want));
    }
  }
  EXPECT_TRUE(problems.empty()) << Report(problems);
}

// A stray blank or an unknown prefix makes a key that no code asks for.
TEST_F(TextsContentTest, KeysFollowTheNamingRule) {
  static const std::regex rule(R"((lb_|s_|ques_level_|hint_level_|tips_level_)[A-Za-z0-9_]+)");
  std::vector<std::string> problems;
  for (const auto& [key, cells] : raw_->cells)
    if (!IsLanguageName(key) && !std::regex_match(key, rule))
      problems.push_back(cells.begin()->second.where + ": key \"" + key + "\"");
  EXPECT_TRUE(problems.empty()) << Report(problems);
}

// The keys the game code asks for by name, and whether their text is a format with {0}.
TEST_F(TextsContentTest, KeysTheCodeNamesExist) {
  struct Case {
    const char* key;
    bool formatsNumber;
  };
  const Case cases[] = {
      {"lb_level", false},           {"s_Noti", false},
      {"s_NoConnect", false},        {"s_TryAgain", false},
      {"s_make_game_better", false}, {"lb_share_title_1", false},
      {"s_share_copied", false},     {"lb_day", true},
      {"s_received_hints", true},    {"s_notify_1", true},
      {"s_notify_2", true},          {"s_notify_3", true},
      {"s_notify_4", true},          {"s_notify_5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(table_->HasKey(c.key));
    EXPECT_EQ(Placeholders(table_->Text(c.key, "English")).count("{0}"), c.formatsNumber ? 1u : 0u);
  }
}

// Code that shows English where a table lacks its key (the desktop ad card, the F1 help) says
// the same as the table's English, with the same format items.
TEST_F(TextsContentTest, EnglishFallbacksInCodeMatchTheTables) {
  using Ads = eng::DesktopAdNetwork;
  std::vector<std::pair<const char*, const char*>> fallbacks;
  for (Ads::Words w : {Ads::kVideoTitle, Ads::kVideoNote, Ads::kAppOpenTitle, Ads::kAppOpenNote})
    fallbacks.push_back({w.key, w.english});
  for (const app::HelpLine& line : app::kControlsHelp)
    fallbacks.push_back({line.key, line.english});
  for (const app::HelpLine& line : {app::kRecordingTo, app::kNotRecording})
    fallbacks.push_back({line.key, line.english});
  for (auto [key, english] : fallbacks) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(table_->HasKey(key));
    EXPECT_EQ(table_->Text(key, "English"), english);
  }
}

// The settings label shows the current language's row in its own column; the language list
// shows the English name beside the row's text in the current language. So in every column
// the fifteen rows name fifteen different languages, and English names them as the keys do.
TEST_F(TextsContentTest, EachLanguageNameIsAKeyNamingThatLanguage) {
  for (std::string_view language : kLanguageNames) {
    ASSERT_TRUE(table_->HasKey(language)) << language;
    EXPECT_EQ(table_->Text(language, "English"), language);
  }
  for (std::string_view column : kLanguageNames) {
    std::map<std::string, std::string> seen;  // text -> key
    for (std::string_view language : kLanguageNames) {
      auto [it, added] = seen.emplace(table_->Text(language, column), language);
      EXPECT_TRUE(added) << column << " names both " << it->second << " and " << language << " \""
                         << it->first << "\"";
    }
  }
}

}  // namespace

// The runner's command tables against the play-script docs, and the errors its dispatch gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/play/PlaySession.h"

using app::play::PlaySession;
using app::play::ScriptLine;
using app::play::SplitScript;

namespace {

// The first column of every markdown table row (headers and rules left out), `\|` unescaped.
std::vector<std::string> FirstCells(const std::string& markdown) {
  std::vector<std::string> lines, cells;
  std::istringstream in(markdown);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  auto isRule = [](const std::string& l) {
    return l.size() > 1 && l[0] == '|' && l.find_first_not_of("|-: ") == std::string::npos;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.empty() || l[0] != '|' || isRule(l)) continue;
    if (i + 1 < lines.size() && isRule(lines[i + 1])) continue;  // a header
    std::string cell;
    for (size_t k = 1; k < l.size() && l[k] != '|'; ++k) {
      if (l[k] == '\\' && k + 1 < l.size() && l[k + 1] == '|') ++k;
      cell += l[k];
    }
    cells.push_back(cell);
  }
  return cells;
}

// The `code` spans of a cell: one documented form each.
std::vector<std::string> CodeSpans(const std::string& cell) {
  std::vector<std::string> spans;
  for (size_t open = cell.find('`'); open != std::string::npos;) {
    size_t close = cell.find('`', open + 1);
    if (close == std::string::npos) break;
    spans.push_back(cell.substr(open + 1, close - open - 1));
    open = cell.find('`', close + 1);
  }
  return spans;
}

// Documented form -> the table row's key: "tap NAME" -> "tap", "expect level N" -> "expect level".
// Options of the `quorvel play` command line are no script commands: "".
std::string KeyOf(const std::string& form) {
  std::istringstream words(form);
  std::string first, second;
  words >> first >> second;
  if (first == "quorvel") return "";
  return first == "expect" ? first + " " + second : first;
}

// Every row's key and the forms its usage string offers.
std::map<std::string, std::set<std::string>> TableForms() {
  std::map<std::string, std::set<std::string>> forms;
  auto add = [&](const PlaySession::Command& c, const std::string& key) {
    std::string usage = c.usage;
    for (size_t at = 0;;) {
      size_t bar = usage.find(" | ", at);
      forms[key].insert(usage.substr(at, bar - at));
      if (bar == std::string::npos) break;
      at = bar + 3;
    }
  };
  for (const auto& c : PlaySession::Commands())
    if (std::string(c.name) != "expect") add(c, c.name);
  for (const auto& c : PlaySession::ExpectForms()) add(c, std::string("expect ") + c.name);
  return forms;
}

// The shared format sits beside the repository (or beside the folder of worktrees).
std::filesystem::path SharedPlayscriptDoc() {
  for (auto dir = std::filesystem::path(QV_SOURCE_DIR); dir.has_relative_path();
       dir = dir.parent_path())
    if (auto p = dir.parent_path() / "shared" / "PLAYSCRIPT.md"; std::filesystem::exists(p))
      return p;
  return {};
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(PlayscriptDocs, TableCellsAreReadAsDocumentedForms) {
  struct Case {
    const char* markdown;
    std::vector<std::string> forms;
  };
  const Case cases[] = {
      {"| command | effect |\n|---|---|\n| `launch` | start |\n", {"launch"}},
      {"| `analytics ready\\|unavailable` | x |\n", {"analytics ready|unavailable"}},
      {"| `pref-int KEY N`, `pref-float KEY X` | x |\n", {"pref-int KEY N", "pref-float KEY X"}},
      {"| `tap NAME` / `tap-at X Y` | x `not-this` |\n", {"tap NAME", "tap-at X Y"}},
      {"text `outside` a table\n| a | b |\n| :-- | --: |\n", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> forms;
    for (const auto& cell : FirstCells(c.markdown))
      for (const auto& span : CodeSpans(cell)) forms.push_back(span);
    EXPECT_EQ(forms, c.forms) << c.markdown;
  }
  EXPECT_EQ(KeyOf("expect passed N true|false"), "expect passed");
  EXPECT_EQ(KeyOf("move-to-at X Y [finger K]"), "move-to-at");
  EXPECT_EQ(KeyOf("quorvel play --verbose"), "");
}

// Every documented command has a row whose usage prints that very form, and every row is
// documented, so neither side can lose a command silently.
TEST(PlayscriptDocs, CommandTablesAndDocsAgree) {
  const std::filesystem::path shared = SharedPlayscriptDoc();
  // The shared format lives beside the checkout, not in it; a lone clone has nothing to compare.
  if (shared.empty())
    GTEST_SKIP() << "no shared/PLAYSCRIPT.md beside " << QV_SOURCE_DIR << " or any folder above it";
  const std::filesystem::path docs[] = {
      shared, std::filesystem::path(QV_SOURCE_DIR) / "docs" / "playscript-extras.md"};

  const auto table = TableForms();
  std::set<std::string> documented;
  for (const auto& doc : docs) {
    std::string text = ReadFile(doc);
    ASSERT_FALSE(text.empty()) << doc;
    for (const auto& cell : FirstCells(text))
      for (const auto& form : CodeSpans(cell)) {
        std::string key = KeyOf(form);
        if (key.empty()) continue;
        documented.insert(key);
        auto row = table.find(key);
        if (row == table.end()) {
          ADD_FAILURE() << doc.filename() << " documents `" << form << "`, the runner has no '"
                        << key << "'";
          continue;
        }
        EXPECT_TRUE(row->second.count(form))
            << doc.filename() << " documents `" << form << "`; the runner's usage for '" << key
            << "' says otherwise";
      }
  }
  for (const auto& [key, forms] : table)
    EXPECT_TRUE(documented.count(key)) << "the runner's '" << key << "' is in no docs table";
}

namespace {
// Each case in a fresh session of its own.
std::string RunFresh(const std::string& script) {
  auto dir =
      std::filesystem::temp_directory_path() / ("qv-playdispatch-" + std::to_string(::getpid()));
  std::string error;
  {
    PlaySession s(dir.string(), "test.play");
    for (const ScriptLine& l : SplitScript(script, nullptr))
      if (!s.Execute(l)) {
        error = s.error();
        break;
      }
  }
  std::filesystem::remove_all(dir);
  return error;
}
}  // namespace

TEST(PlayDispatch, TableRowsCheckWordsAndLaunchBeforeTheHandler) {
  struct Case {
    const char* script;
    const char* error;  // exact; "" when the script passes
  };
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"wait", "expected `wait SECONDS`, found 1 word"},
      {"tap btOK", "expected `launch` before `tap`"},
      {"expect state PLAYING", "expected `launch` before `expect state`"},
      {"expect completed now", "expected `expect completed`, found 3 words"},
      {"expect", "expected `expect WHAT ...`, found nothing after expect"},
      {"expect colour red",
       "expected `expect` of state, level, completed, not-completed, passed, unlocked, hints, "
       "wrong, pref, popup, active, text, event, no-event, log, language or device-volume; "
       "found 'colour'"},
      // The store is open before launch, so a pref can be checked then.
      {"pref-int coins 3\nexpect pref coins 3", ""},
      {"expect pref coins 3", "expected pref coins = 3, found no such key"},
      {"launch\nseed 3", "`seed` is set-up: it goes before `launch`"},
      {"launch\nlaunch", "the game is already launched"},
      {"launch\nclock 2026-02-01 08:00:00\nonline false\nvideo missing", ""},
      {"launch\ndrag Nowhere by 5",
       "expected `drag NAME to NAME | drag NAME to X Y | drag NAME by DX DY`, found 'by 5'"},
      {"launch\ndrag Nowhere along 5 5",
       "expected `drag NAME to NAME | drag NAME to X Y | drag NAME by DX DY`, found 'along'"},
      // A finger held in the last game is not held in the next.
      {"launch\npress-at 0 0\nrelaunch\ntap-at 0 0", ""},
      {"launch\npress-at 0 0\nrelaunch\nrelease", "expected finger 0 to be held down, found it up"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunFresh(c.script), c.error) << c.script;
}

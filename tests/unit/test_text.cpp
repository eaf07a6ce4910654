/*
 * Tests three layers of text handling from the bottom up: a CSV parser working on strings, a table
 * that merges CSV files and answers by key and language, and a service that adds a current
 * language, a stored choice and change listeners. Parser tests compare records and line numbers
 * with expected values. The file-based table and service tests first write CSV files into a
 * scratch folder, then load them and check the returned texts and captured log lines. Most service
 * tests go through LocalizedWorld, which makes a world current and gives it a preference store
 * before loading; the last test needs the opposite, no current world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Csv.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/UiSettings.h"
#include "tests/unit/TestSupport.h"

using namespace eng;
using qvtest::LogCapture;
using qvtest::ScratchDir;
namespace fs = std::filesystem;

namespace {
const fs::path kSpectrum = fs::path(QV_FIXTURES_DIR) / "csv-spectrum";

// Binary mode keeps CR LF pairs as they are, so the parser sees the bytes of the file. A file that
// can't be opened gives an empty string, which parses to no records and so stops at the caller's
// check.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Creates the missing parent folders and replaces the whole content of an existing file, which the
// reload test relies on. The stream is closed on return, so a loader can read the file at once.
void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The order of a directory iterator is unspecified; sorting keeps the test order the same on every
// machine. A missing folder throws here.
std::vector<std::string> SpectrumNames() {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(kSpectrum / "csvs"))
    names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// CSV

class CsvSpectrumTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CsvSpectrumTest, ReadsAsTheReferenceRecords) {
  const std::string name = GetParam();
  CsvDocument doc = ParseCsv(ReadFile(kSpectrum / "csvs" / (name + ".csv")));
  nlohmann::json expected = nlohmann::json::parse(ReadFile(kSpectrum / "json" / (name + ".json")));
  EXPECT_TRUE(doc.problems.empty());
  ASSERT_FALSE(doc.records.empty());
  // The first record is the header. Later records become objects keyed by it, the shape of the
  // reference JSON.
  const std::vector<std::string>& header = doc.records[0].fields;
  nlohmann::json got = nlohmann::json::array();
  for (size_t r = 1; r < doc.records.size(); ++r) {
    const CsvRecord& rec = doc.records[r];
    // Must stop the test on a mismatch: the loop below indexes the record by the header's columns,
    // and a short record would be read past its end.
    ASSERT_EQ(rec.fields.size(), header.size()) << "record at line " << rec.line;
    nlohmann::json obj = nlohmann::json::object();
    for (size_t c = 0; c < header.size(); ++c) obj[header[c]] = rec.fields[c];
    got.push_back(obj);
  }
  // The corpus's reference for this one file is a lone object, not a list, and holds another
  // phone number than its CSV does; the number is checked against the CSV text instead.
  if (name == "location_coordinates") {
    ASSERT_TRUE(expected.is_object());
    expected = nlohmann::json::array({expected});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["Contact Phone Number"], "2095257564");
    got[0].erase("Contact Phone Number");
    expected[0].erase("Contact Phone Number");
  }
  EXPECT_EQ(got, expected) << got.dump(1);
}

// The file stem becomes the test name. GoogleTest accepts letters, digits and underscores there,
// so a corpus file with a dash in its name would need mapping first.
INSTANTIATE_TEST_SUITE_P(EveryFile, CsvSpectrumTest, ::testing::ValuesIn(SpectrumNames()),
                         [](const auto& info) { return info.param; });

// Over an empty folder the suite above would have no cases and so nothing to fail; this count
// catches that.
TEST(CsvTest, SpectrumCorpusIsThere) { EXPECT_GE(SpectrumNames().size(), 12u); }

TEST(CsvTest, EdgeCasesWithLineNumbers) {
  using Records = std::vector<std::vector<std::string>>;
  struct Case {
    const char* name;
    std::string text;
    Records records;
    std::vector<int> lines;
    std::vector<int> problemLines;
  };
  const Case cases[] = {
      {"empty file", "", {}, {}, {}},
      {"only a byte-order mark", "\xEF\xBB\xBF", {}, {}, {}},
      {"byte-order mark skipped", "\xEF\xBB\xBFKey,English\n", {{"Key", "English"}}, {1}, {}},
      {"no final line break", "a,b", {{"a", "b"}}, {1}, {}},
      {"empty last field", "a,\n", {{"a", ""}}, {1}, {}},
      {"inner empty line is a record", "a\n\nb\n", {{"a"}, {""}, {"b"}}, {1, 2, 3}, {}},
      {"CR alone ends a line", "a\rb\r", {{"a"}, {"b"}}, {1, 2}, {}},
      {"line breaks inside quotes counted",
       "\"x\ny\r\nz\",w\r\nc,d\n\"e\"\n",
       {{"x\ny\r\nz", "w"}, {"c", "d"}, {"e"}},
       {1, 4, 5},
       {}},
      {"doubled quotes", "\"a\"\"b\",\"\"\"\"", {{"a\"b", "\""}}, {1}, {}},
      {"quote inside an unquoted field kept", "5'3\",x", {{"5'3\"", "x"}}, {1}, {}},
      {"text after closing quote", "k,\"ab\"cd,e\n", {{"k", "abcd", "e"}}, {1}, {1}},
      {"unclosed quote", "k,v\nk2,\"open\nrest", {{"k", "v"}, {"k2", "open\nrest"}}, {1, 2}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CsvDocument doc = ParseCsv(c.text);
    Records got;
    std::vector<int> lines, problemLines;
    for (auto& r : doc.records) {
      got.push_back(r.fields);
      lines.push_back(r.line);
    }
    for (auto& p : doc.problems) problemLines.push_back(p.line);
    EXPECT_EQ(got, c.records);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(problemLines, c.problemLines);
  }
}

// ---------------------------------------------------------------------------------------------
// Localization table

TEST(LocalizationTableTest, MergesFilesByLanguageHeader) {
  ScratchDir dir;
  WriteFile(dir.path() / "a_main.csv",
            "Key,English,French\n"
            "lb_play,Play,Jouer\n"
            "lb_quit,Quit,Quitter\n");
  // Other languages, other column order; lb_play gains German and Japanese.
  WriteFile(dir.path() / "b_more.csv",
            "Key,Japanese,German\r\n"
            "lb_play,プレイ,Spielen\r\n"
            "lb_new,新しい,Neu\r\n");
  WriteFile(dir.path() / "notes.txt", "Key,Thai\nlb_play,เล่น\n");
  LocalizationTable table;
  LogCapture log;
  ASSERT_TRUE(table.LoadFolder(dir.path().string()));
  EXPECT_TRUE(log.lines.empty());
  // Languages stand in order of first appearance: two from a_main.csv, then the new ones of
  // b_more.csv in column order. This also pins that a_main.csv is read first.
  EXPECT_EQ(table.languages(),
            (std::vector<std::string>{"English", "French", "Japanese", "German"}));
  // lb_play stands in both files and counts once, next to lb_quit and lb_new.
  EXPECT_EQ(table.keyCount(), 3u);
  EXPECT_EQ(table.Text("lb_play", "French"), "Jouer");
  EXPECT_EQ(table.Text("lb_play", "German"), "Spielen");
  EXPECT_EQ(table.Text("lb_play", "Japanese"), "プレイ");
  EXPECT_EQ(table.Text("lb_new", "German"), "Neu");
  // The file that brings German has no row for lb_quit, so the English text answers.
  EXPECT_EQ(table.Text("lb_quit", "German"), "Quit");
  EXPECT_EQ(table.Text("lb_play", "Thai"), "Play");  // the .txt file is not read
}

TEST(LocalizationTableTest, BadRowsAreReportedWithFileAndLineAndSkipped) {
  ScratchDir dir;
  // A first column not named Key rejects the whole file, so its row must not appear as key x
  // below.
  WriteFile(dir.path() / "0_wrong_header.csv", "Id,English\nx,y\n");
  WriteFile(dir.path() / "1.csv",
            "Key,English,Thai\n"
            "k1,One,หนึ่ง\n"
            "k2,\"Two\nlines\",สอง\n"
            "k1,Again,อีก\n"      // line 5: duplicate
            "k3,Three\n"         // line 6: too few fields
            "k4,Four,สี่,extra\n"  // line 7: too many
            "\n"
            ",Nobody,ไม่มี\n"  // line 9: no key
            "k5,Five,ห้า\n");
  WriteFile(dir.path() / "2.csv",
            "Key,English\n"
            "k5,Other\n"  // English of k5 came from 1.csv
            "k6,Six\n"
            "k7,\"never closed\n");
  LocalizationTable table;
  LogCapture log;
  // Loading still succeeds: a rejected file and bad rows are logged, and the good rows around them
  // are kept.
  ASSERT_TRUE(table.LoadFolder(dir.path().string()));
  EXPECT_EQ(log.Count(LogLevel::Error, {"0_wrong_header.csv:1:", "\"Id\"", "\"Key\""}), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, {"1.csv:5:", "duplicate", "k1", "1.csv:2"}), 1);
  // The numbers are the fields found in the row and the columns of the header.
  EXPECT_EQ(log.Count(LogLevel::Error, {"1.csv:6:", "2 fields", "3"}), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, {"1.csv:7:", "4 fields", "3"}), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, {"1.csv:9:", "empty key"}), 1);
  // Duplicates are found across files too, and the text loaded first stays: k5 remains Five.
  EXPECT_EQ(log.Count(LogLevel::Error, {"2.csv:2:", "duplicate", "k5", "1.csv:10"}), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, {"2.csv:4:", "not closed"}), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 7);

  EXPECT_FALSE(table.HasKey("x"));
  EXPECT_EQ(table.Text("k1", "English"), "One");
  EXPECT_EQ(table.Text("k2", "English"), "Two\nlines");
  EXPECT_FALSE(table.HasKey("k3"));
  EXPECT_FALSE(table.HasKey("k4"));
  EXPECT_EQ(table.Text("k5", "English"), "Five");
  EXPECT_EQ(table.Text("k6", "English"), "Six");
  // An unclosed quote is reported but its row is kept, with the final line break taken into the
  // field.
  EXPECT_EQ(table.Text("k7", "English"), "never closed\n");
}

TEST(LocalizationTableTest, FallsBackToEnglishThenToTheKey) {
  LocalizationTable table;
  table.LoadText(
      "Key,English,Thai,Arabic\n"
      "both,Hello,สวัสดี,مرحبا\n"
      "english_only,Only,,\n"
      "no_english,,ไทย,\n"
      "nothing,,,\n",
      "inline.csv");
  struct Case {
    const char* key;
    const char* language;
    const char* expected;
  };
  // The order is the asked language, then English, then the key. no_english asked in Arabic gives
  // the key although a Thai text exists: other languages are not tried.
  const Case cases[] = {
      {"both", "Thai", "สวัสดี"},
      {"both", "Arabic", "مرحبا"},
      {"english_only", "Thai", "Only"},  // empty text
      {"both", "Korean", "Hello"},       // no such column
      {"no_english", "Thai", "ไทย"},
      {"no_english", "Arabic", "no_english"},  // empty here and in English
      {"nothing", "English", "nothing"},
      {"absent_key", "Thai", "absent_key"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(table.Text(c.key, c.language), c.expected) << c.key << " in " << c.language;
}

// ---------------------------------------------------------------------------------------------
// Localization service

namespace {
// A resource root with a Localization folder whose first language column is Vietnamese.
void WriteResources(const ScratchDir& dir) {
  // Vietnamese stands before English so that falling back to the first column can be told from
  // falling back to English. The empty lb_level cells serve the fallback to English, and Chinese
  // has no column on purpose.
  WriteFile(dir.path() / "Localization" / "Localization.csv",
            "Key,Vietnamese,English,French,Thai\n"
            "lb_play,Chơi,Play,Jouer,เล่น\n"
            "lb_level,,Level,Niveau,\n");
}

// A current world with a preference store and a localization loaded from `dir`.
struct LocalizedWorld {
  // The store is put into the world before the table is loaded, and the device language comes
  // last. No language is asked for here, so a test can still store a choice first.
  LocalizedWorld(const ScratchDir& dir, const std::string& dbName, const char* device)
      : store(dir.File(dbName)), scope(world), loc(world.Get<Localization>()) {
    world.Singleton<PreferenceStore>() = &store;
    EXPECT_TRUE(loc.Load(dir.path().string()));
    loc.SetDeviceLanguage(device);
  }
  // Declared before the world, which holds just a pointer to it, so the store is destroyed after
  // the world.
  PreferenceStore store;
  World world;
  // Keeps the world current while it lives, which the static Localization::Text needs. Declared
  // after the world, it ends before the world does.
  World::Scope scope;
  Localization& loc;
};
}  // namespace

TEST(LocalizationTest, LanguageNamesInListOrder) {
  EXPECT_EQ(kLanguageNames.size(), 15u);
  EXPECT_EQ(kLanguageNames.front(), "English");
  EXPECT_EQ(kLanguageNames[8], "Arabic");
  EXPECT_EQ(kLanguageNames.back(), "Turkish");
  EXPECT_TRUE(IsLanguageName("Indonesian"));
  // Names are compared with their case.
  EXPECT_FALSE(IsLanguageName("english"));
}

TEST(LocalizationTest, DeviceLanguagesMapToTheGamesLanguages) {
  // The region and encoding behind the language code don't matter: de_DE.UTF-8 is read by its de.
  // An empty result means no game language; lower-case names and three-letter codes give that too.
  const std::pair<const char*, const char*> cases[] = {
      {"German", "German"},
      {"ChineseSimplified", "Chinese"},
      {"ChineseTraditional", "Chinese"},
      {"zh_CN", "Chinese"},
      {"zh_TW", "Chinese"},
      {"pt-BR", "Portuguese"},
      {"de_DE.UTF-8", "German"},
      {"ja", "Japanese"},
      {"in_ID", "Indonesian"},
      {"Klingon", ""},
      {"nl_NL", ""},
      {"", ""},
      {"english", ""},
      {"deu", ""},
  };
  for (auto [device, game] : cases) EXPECT_EQ(GameLanguageOfDevice(device), game) << device;
}

TEST(LocalizationTest, StartingLanguage) {
  struct Case {
    const char* name;
    const char* stored;  // null: nothing stored
    const char* device;
    const char* expected;
  };
  const Case cases[] = {
      {"device language without a choice", nullptr, "French", "French"},
      {"stored choice wins over the device", "Thai", "French", "Thai"},
      {"unknown device language: first column", nullptr, "Klingon", "Vietnamese"},
      {"unknown device language: stored choice", "French", "Klingon", "French"},
      {"a Chinese phone", nullptr, "ChineseSimplified", "Chinese"},
  };
  ScratchDir dir;
  WriteResources(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One database per case, so a choice stored by one case can't reach the next.
    LocalizedWorld lw(dir, std::string(c.name) + ".db", c.device);
    // Stored after loading and after the device language is set, so the expectation holds only if
    // the language is settled when it is asked for. The Chinese case shows that a language needs
    // no column to be chosen.
    if (c.stored) lw.store.SetString("Language", c.stored);
    EXPECT_EQ(lw.loc.language(), c.expected);
  }
}

TEST(LocalizationTest, ChangeFiresListenersAndIsRememberedAcrossReopen) {
  ScratchDir dir;
  WriteResources(dir);
  {
    // The inner block closes this world and its store before the same database file is opened
    // again below.
    LocalizedWorld lw(dir, "prefs.db", "English");
    Localization& loc = lw.loc;
    int fired = 0;
    loc.onLanguageChanged.AddListener([&] {
      ++fired;
      EXPECT_EQ(Localization::Text("lb_play"), "Jouer");  // listeners see the new language
    });
    EXPECT_EQ(Localization::Text("lb_play"), "Play");
    loc.SetLanguage("French");
    EXPECT_EQ(fired, 1);
    loc.SetLanguage("French");  // already current
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(loc.Get("lb_level"), "Niveau");
    EXPECT_EQ(loc.Get("missing_key"), "missing_key");
    // The choice is written by SetLanguage itself, without a separate save call.
    EXPECT_EQ(lw.store.GetString("Language"), "French");
  }
  // The device says Thai this time, so French can come only from the database.
  LocalizedWorld lw(dir, "prefs.db", "Thai");
  Localization& loc = lw.loc;
  EXPECT_EQ(loc.language(), "French");
  EXPECT_EQ(Localization::Text("lb_play"), "Jouer");
  loc.SetLanguage("Thai");
  EXPECT_EQ(loc.Get("lb_level"), "Level");  // empty Thai text falls back to English
}

// Drawing picks its fonts by the language the table shows, from the first choice on.
TEST(LocalizationTest, TheDrawnLanguageFollowsTheChoice) {
  ScratchDir dir;
  WriteResources(dir);
  LocalizedWorld lw(dir, "prefs.db", "Thai");
  EXPECT_EQ(lw.loc.language(), "Thai");
  // Nothing has called SetLanguage yet: a language taken from the device must reach the drawing
  // settings as well.
  EXPECT_EQ(lw.world.Get<eng::UiSettings>().language, "Thai");
  lw.loc.SetLanguage("French");
  EXPECT_EQ(lw.world.Get<eng::UiSettings>().language, "French");
}

// A key no file has shows as itself and is logged once, so a level without its texts is found.
TEST(LocalizationTest, AMissingKeyIsLoggedOnceWithTheKey) {
  ScratchDir dir;
  WriteResources(dir);
  LocalizedWorld lw(dir, "prefs.db", "English");
  // Capturing starts after the world is loaded, so the counts below cover lookups and the language
  // change alone.
  LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lw.loc.Get("ques_level_9"), "ques_level_9");
  EXPECT_EQ(lw.loc.Get("lb_play"), "Play");
  // Code with its own English says it, unlogged; a key the table has still wins.
  EXPECT_EQ(lw.loc.Get("lb_ad_title", "Reward video"), "Reward video");
  lw.loc.SetLanguage("French");
  EXPECT_EQ(lw.loc.Get("lb_play", "Play"), "Jouer");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, {"no text for the key \"ques_level_9\""}), 1);
  // Three misses of one key give one line, and the lookup with its own English adds none.
  EXPECT_EQ(log.lines.size(), 1u);
}

// Reload reads the folder the table came from again, keeping the language.
TEST(LocalizationTest, ReloadReadsTheSameFolderAgainAndKeepsTheLanguage) {
  ScratchDir dir;
  WriteResources(dir);
  LocalizedWorld lw(dir, "prefs.db", "French");
  EXPECT_EQ(lw.loc.folder(), (dir.path() / "Localization").string());
  EXPECT_EQ(lw.loc.Get("lb_play"), "Jouer");
  // The new file drops three languages and lb_level, so the checks below can tell a replaced table
  // from a merged one.
  WriteFile(dir.path() / "Localization" / "Localization.csv",
            "Key,English,French\n"
            "lb_play,Play,On joue\n");
  EXPECT_EQ(lw.loc.Get("lb_play"), "Jouer") << "read once until asked";
  EXPECT_TRUE(lw.loc.Reload());
  EXPECT_EQ(lw.loc.language(), "French");
  EXPECT_EQ(lw.loc.Get("lb_play"), "On joue");
  EXPECT_EQ(lw.loc.Get("lb_level"), "lb_level") << "a key gone from the file is gone";
}

TEST(LocalizationTest, TextWithoutWorldIsTheKey) {
  // A world left current by another test would answer the lookup below itself, and the test would
  // then check something else.
  ASSERT_EQ(World::Current(), nullptr);
  EXPECT_EQ(Localization::Text("lb_play"), "lb_play");
}

/*
 * Reads the play scene's configuration from resources: the level catalogue text and the
 * daily-reward JSON. DataContains drives both loads through Load(), which Awake runs if it has not
 * happened yet. The catalogue is forgiving line by line, dropping a bad entry and keeping the
 * rest, while the reward amounts are taken whole or not at all. Parse() gets its text and template
 * check as arguments, so it does not touch the resources itself.
 */
#include "core/DataLevels.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

using eng::Debug;
using eng::Resources;

DataLevel DataLevels::GetLevel(int ID) { return DataLevel{ID, "Level_" + std::to_string(ID)}; }

namespace {
constexpr const char* kLevelFolder = "Levels/";
constexpr const char* kGameConfig = "Config/GameConfig.json";
constexpr int kMaxLevelNumber = 99999;

// The carriage return is stripped at the end alone, where a file with Windows line ends leaves it
// after the split on newlines.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}
}  // namespace

bool DataLevels::Contains(int ID) const {
  return std::any_of(lsLevel.begin(), lsLevel.end(),
                     [ID](const DataLevel& l) { return l.ID == ID; });
}

// Relies on the ascending order Parse() enforces: the first larger number is also the nearest.
// With 1, 2, 5 listed, 3 gives 5 and 5 gives 0.
int DataLevels::NextAfter(int ID) const {
  for (const DataLevel& l : lsLevel)
    if (l.ID > ID) return l.ID;
  return 0;
}

DataLevels DataLevels::Parse(std::string_view text, std::string_view source,
                             const std::function<bool(int)>& templateExists) {
  DataLevels out;
  std::map<int, int> lineOf;  // level -> line it was listed on
  int lineNo = 0;
  auto report = [&](const std::string& what) {
    Debug::LogError(std::string(source) + ":" + std::to_string(lineNo) + ": " + what);
  };
  // The last line, ended by the text rather than a newline, sets at to size + 1 and so ends the
  // loop. Text ending in a newline yields one more empty line, which is skipped.
  for (size_t at = 0; at <= text.size();) {
    size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(at, nl - at);
    at = nl + 1;
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;
    // At most five characters keeps std::stoi well within int; a sign or an inner space fails the
    // digit test.
    const bool digits = line.size() <= 5 && std::all_of(line.begin(), line.end(), [](char c) {
                          return c >= '0' && c <= '9';
                        });
    const int n = digits ? std::stoi(std::string(line)) : 0;
    if (!digits || line[0] == '0' || n < 1 || n > kMaxLevelNumber) {
      report("expected a level number from 1 to " + std::to_string(kMaxLevelNumber) +
             " (one a line, # for comments), found '" + std::string(line) + "'");
      continue;
    }
    if (auto seen = lineOf.find(n); seen != lineOf.end()) {
      report("level " + std::to_string(n) + " is listed twice (first on line " +
             std::to_string(seen->second) + "); the second entry is left out");
      continue;
    }
    // Compares with the last accepted level. One dropped for its missing template does not count:
    // with 1, 5, 3 listed and no template for 5, level 3 is kept.
    if (!out.lsLevel.empty() && n < out.lsLevel.back().ID) {
      report("level " + std::to_string(n) + " comes after level " +
             std::to_string(out.lsLevel.back().ID) +
             "; the catalogue is in ascending order, so it is left out");
      continue;
    }
    // Noted before the template check, so a repeat of a level without a template is still reported
    // as a duplicate.
    lineOf[n] = lineNo;
    if (templateExists && !templateExists(n)) {
      report("level " + std::to_string(n) + " is listed but its template " + kLevelFolder +
             GetLevel(n).NAME_LEVEL + ".json is missing; it is left out");
      continue;
    }
    out.lsLevel.push_back(GetLevel(n));
  }
  return out;
}

DataLevels DataLevels::LoadFromResources() {
  std::optional<std::string> text = Resources::LoadText(kCatalogueFile);  // reports its own errors
  if (!text) {
    Debug::LogError(std::string("DataLevels: no level catalogue ") + kCatalogueFile + " under " +
                    Resources::Root().string() + "; no level can be played");
    return {};
  }
  DataLevels out = Parse(*text, kCatalogueFile, [](int n) {
    return Resources::Exists(kLevelFolder + GetLevel(n).NAME_LEVEL + ".json");
  });
  if (out.lsLevel.empty())
    Debug::LogError(std::string("DataLevels: ") + kCatalogueFile + " lists no level");
  return out;
}

GameConfig GameConfig::LoadFromResources() {
  GameConfig out;
  // Returns out while it still holds the built-in amounts, because the parsed ones are moved in
  // after the last check.
  auto fail = [&](const std::string& what) {
    Debug::LogError(std::string("GameConfig: ") + kGameConfig + ": " + what +
                    "; using the built-in amounts");
    return out;
  };
  std::optional<nlohmann::json> j = Resources::LoadJson(kGameConfig);  // reports its own errors
  if (!j) return fail("cannot be read");
  auto it = j->is_object() ? j->find("lsDailyRewardWood") : j->end();
  if (!j->is_object() || it == j->end() || !it->is_array())
    return fail("expected an object with \"lsDailyRewardWood\": [int, ...]");
  std::vector<int> amounts;
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& v = (*it)[i];
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000)
      return fail("lsDailyRewardWood[" + std::to_string(i) + "] = " + v.dump() +
                  ", expected a whole number of hints from 0 to 1000000");
    amounts.push_back(v.get<int>());
  }
  if (amounts.size() < 7)
    return fail("lsDailyRewardWood has " + std::to_string(amounts.size()) +
                " entries, expected one per day of the week (7)");
  out.lsDailyRewardWood = std::move(amounts);
  return out;
}

QV_REGISTER_COMPONENT(DataContains);

void DataContains::Load() {
  // The leading :: is needed because the member of the same name hides the type here.
  GameConfig = ::GameConfig::LoadFromResources();
  dataLevels = DataLevels::LoadFromResources();
  loaded_ = true;
}

void DataContains::Awake() {
  if (!loaded_) Load();
}

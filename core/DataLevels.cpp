#include "core/DataLevels.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

using eng::Debug;
using eng::Resources;

DataLevel DataLevels::GetLevel(int ID) { return DataLevel{ID, "Level_" + std::to_string(ID)}; }

namespace {
constexpr const char* kLevelFolder = "Levels";
constexpr const char* kGameConfig = "Config/GameConfig.json";

// N for "Levels/Level_N.json" with N written the way GetLevel writes it (no sign, no leading 0).
int TemplateNumber(const std::string& path) {
  const std::string prefix = std::string(kLevelFolder) + "/Level_", suffix = ".json";
  if (path.size() <= prefix.size() + suffix.size() || !path.starts_with(prefix) ||
      !path.ends_with(suffix))
    return 0;
  std::string digits = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
  if (digits.size() > 6 || digits[0] == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoi(digits);
}
}  // namespace

DataLevels DataLevels::LoadFromResources() {
  DataLevels out;
  std::set<int> found;
  for (const std::string& path : Resources::List(kLevelFolder))
    if (int n = TemplateNumber(path)) found.insert(n);
  if (!found.count(1)) {
    Debug::LogError(std::string("DataLevels: no level template ") + kLevelFolder +
                    "/Level_1.json under " + Resources::Root().string());
    return out;
  }
  int n = 1;
  while (found.count(n)) out.lsLevel.push_back(GetLevel(n++));
  size_t past = static_cast<size_t>(std::distance(found.upper_bound(n), found.end()));
  if (past > 0)
    Debug::LogWarning(std::string("DataLevels: ") + kLevelFolder + "/Level_" + std::to_string(n) +
                      ".json is missing, so the catalogue ends at level " + std::to_string(n - 1) +
                      " and leaves out " + std::to_string(past) + " template(s) above it");
  return out;
}

GameConfig GameConfig::LoadFromResources() {
  GameConfig out;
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
  GameConfig = ::GameConfig::LoadFromResources();
  dataLevels = DataLevels::LoadFromResources();
  loaded_ = true;
}

void DataContains::Awake() {
  if (!loaded_) Load();
}

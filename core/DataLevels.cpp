#include "core/DataLevels.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "core/CoreLinks.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using eng::Debug;

DataLevel DataLevels::GetLevel(int ID) { return DataLevel{ID, "Level_" + std::to_string(ID)}; }

namespace {
// N for "Level_N.json" with N written the way GetLevel writes it (no sign, no leading zero).
int TemplateNumber(const std::string& file) {
  const std::string prefix = "Level_", suffix = ".json";
  if (file.size() <= prefix.size() + suffix.size() || file.rfind(prefix, 0) != 0 ||
      file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  std::string digits = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
  if (digits.size() > 6 || digits[0] == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoi(digits);
}
}  // namespace

DataLevels DataLevels::LoadFromResources(const std::string& resourcesDir) {
  DataLevels out;
  const fs::path dir = fs::path(resourcesDir) / "Levels";
  std::error_code ec;
  std::set<int> found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (int n = TemplateNumber(it->path().filename().string())) found.insert(n);
  if (ec || found.empty()) {
    Debug::LogError("DataLevels: no level template Level_1.json in " + dir.string() +
                    (ec ? " (" + ec.message() + ")" : ""));
    return out;
  }
  int n = 1;
  while (found.count(n)) out.lsLevel.push_back(GetLevel(n++));
  size_t past = static_cast<size_t>(std::distance(found.upper_bound(n), found.end()));
  if (past > 0)
    Debug::LogWarning("DataLevels: " + (dir / ("Level_" + std::to_string(n) + ".json")).string() +
                      " is missing, so the catalogue ends at level " + std::to_string(n - 1) +
                      " and leaves out " + std::to_string(past) + " template(s) above it");
  return out;
}

GameConfig GameConfig::LoadFromResources(const std::string& resourcesDir) {
  GameConfig out;
  const fs::path file = fs::path(resourcesDir) / "Config" / "GameConfig.json";
  std::ifstream in(file);
  if (!in) {
    Debug::LogError("GameConfig: cannot read " + file.string() + "; using the built-in amounts");
    return out;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    Debug::LogError("GameConfig: " + file.string() +
                    " is not valid JSON; using the built-in amounts");
    return out;
  }
  auto it = j.is_object() ? j.find("lsDailyRewardWood") : j.end();
  if (!j.is_object() || it == j.end() || !it->is_array()) {
    Debug::LogError("GameConfig: " + file.string() +
                    ": expected an object with \"lsDailyRewardWood\": [int, ...]");
    return out;
  }
  std::vector<int> amounts;
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& v = (*it)[i];
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000) {
      Debug::LogError("GameConfig: " + file.string() + ": lsDailyRewardWood[" + std::to_string(i) +
                      "] = " + v.dump() + ", expected a whole number of hints from 0 to 1000000");
      return out;
    }
    amounts.push_back(v.get<int>());
  }
  if (amounts.size() < 7) {
    Debug::LogError("GameConfig: " + file.string() + ": lsDailyRewardWood has " +
                    std::to_string(amounts.size()) +
                    " entries, expected one per day of the week (7)");
    return out;
  }
  out.lsDailyRewardWood = std::move(amounts);
  return out;
}

QV_REGISTER_COMPONENT(DataContains);

void DataContains::Load(const std::string& resourcesDir) {
  GameConfig = ::GameConfig::LoadFromResources(resourcesDir);
  dataLevels = DataLevels::LoadFromResources(resourcesDir);
  loaded_ = true;
}

void DataContains::Awake() {
  if (!loaded_) Load(corelinks::ResourcesDir());
}

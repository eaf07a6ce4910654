#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace {

void Report(std::vector<std::string>* problems, std::string message) {
  Debug::LogError(message);
  if (problems) problems->push_back(std::move(message));
}

}  // namespace

DataSettings DataSettings::Parse(const std::string& text, const std::string& where,
                                 std::vector<std::string>* problems) {
  DataSettings s;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Report(problems, where + ": expected a JSON object of settings; the settings are ignored");
    return s;
  }
  auto text_of = [&](const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string())
      out = it->get<std::string>();
    else
      Report(problems, where + ": \"" + key + "\": expected text, found " + it->dump());
  };
  text_of("update_control_url", s.updateControlUrl);
  text_of("update_control_code", s.updateControlCode);
  if (auto it = j.find("secure_clock_offset_seconds"); it != j.end()) {
    if (it->is_number_integer())
      s.secureClockOffsetSeconds = it->get<int64_t>();
    else
      Report(problems, where + ": \"secure_clock_offset_seconds\": expected a whole number of "
                               "seconds, found " + it->dump());
  }
  return s;
}

DataSettings DataSettings::Load(const std::string& folder, std::vector<std::string>* problems) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(folder) / kFileName;
  std::error_code ec;
  if (folder.empty() || !fs::is_regular_file(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    Report(problems, file.string() + ": cannot be read; the settings are ignored");
    return {};
  }
  return Parse(text.str(), file.string(), problems);
}

}  // namespace eng

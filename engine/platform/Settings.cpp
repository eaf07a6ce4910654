/*
 * Reads the desktop services' settings file, keeping the default for whatever it cannot use. Load
 * deals with the file and hands its contents to Parse, which checks the JSON key by key. Each
 * complaint is stored in problems and written to the error log, and one bad key does not stop the
 * others from being read.
 */
#include "engine/platform/Settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace {

const char* KindName(const nlohmann::json& v) {
  if (v.is_string()) return "a text";
  if (v.is_boolean()) return "true/false";
  if (v.is_number()) return "a number";
  if (v.is_null()) return "null";
  if (v.is_array()) return "a list";
  return "an object";
}

}  // namespace

DesktopSettings DesktopSettings::Parse(const std::string& text, const std::string& where) {
  DesktopSettings s;
  auto problem = [&](const std::string& what) { s.problems.push_back(where + ": " + what); };
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before anything else is asked of root.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false,
                                              /*ignore_comments=*/true);
  if (root.is_discarded()) {
    problem("not valid JSON; expected an object such as {\"ads\": \"unavailable\"}");
  } else if (!root.is_object()) {
    problem(std::string("expected a JSON object at the top, found ") + KindName(root));
  } else {
    for (const auto& [key, value] : root.items()) {
      if (key == "ads") {
        // A value of another kind, such as true or 1, compares unequal to both texts and so ends
        // in the message below.
        if (value == "available" || value == "unavailable")
          s.adsAvailable = value == "available";
        else
          problem("\"ads\": expected \"available\" or \"unavailable\", found " + value.dump());
      } else if (key == "remote_config_url") {
        if (value.is_string())
          s.remoteConfigUrl = value.get<std::string>();
        else
          problem(std::string("\"remote_config_url\": expected a text (an http:// address), "
                              "found ") +
                  KindName(value));
      } else if (key == "update_control_url" || key == "update_control_code") {
        if (value.is_string())
          (key == "update_control_url" ? s.updateControlUrl : s.updateControlCode) =
              value.get<std::string>();
        else
          problem("\"" + key + "\": expected a text, found " + KindName(value));
      } else if (key == "secure_clock_offset_seconds") {
        // 3600 and -3600 pass, but 3600.0 is stored as a floating number and is reported.
        if (value.is_number_integer())
          s.secureClockOffsetSeconds = value.get<int64_t>();
        else
          problem(std::string("\"secure_clock_offset_seconds\": expected a whole number of "
                              "seconds, found ") +
                  value.dump());
      } else {
        // Naming the known keys makes a misspelled one easy to find; otherwise its setting would
        // just seem to have no effect.
        problem("unknown key \"" + key +
                "\" (known: ads, remote_config_url, update_control_url, update_control_code, "
                "secure_clock_offset_seconds)");
      }
    }
  }
  for (const std::string& p : s.problems) Debug::LogError("Settings: " + p);
  return s;
}

DesktopSettings DesktopSettings::Load(const std::string& dataDir) {
  const std::filesystem::path path = std::filesystem::path(dataDir) / kFileName;
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined gives false and is treated
  // like a missing file, with no problem noted.
  if (!std::filesystem::exists(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // The file exists but does not open. Parse is not reached on this path, so the problem is
    // recorded and logged here.
    DesktopSettings s;
    s.problems.push_back(path.string() + ": cannot be read");
    Debug::LogError("Settings: " + s.problems.back());
    return s;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path.string());
}

}  // namespace eng

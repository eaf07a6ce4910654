#pragma once
// The desktop services' own switches, read from settings.json in the data folder:
//   { "ads": "available" | "unavailable", "remote_config_url": "http://host:port/path",
//     "update_control_url": "http://host:port", "update_control_code": "QV-1",
//     "secure_clock_offset_seconds": 3600 }
// A missing file means the defaults. A file that does not parse, or a key of the wrong kind, is
// reported once (with the file and the key) and the default of what is wrong is kept.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct DesktopSettings {
  bool adsAvailable = true;
  std::string remoteConfigUrl;  // empty: no remote server, the registered defaults apply
  std::string updateControlUrl;   // the update-control server; empty: no update check
  std::string updateControlCode;  // the app's registration code there
  // Seconds the tamper-resistant clock runs ahead of the device clock; none: the device clock.
  std::optional<int64_t> secureClockOffsetSeconds;

  // What was wrong with the file, one line each (also written to the developer log by Load).
  std::vector<std::string> problems;

  static constexpr const char* kFileName = "settings.json";
  // Reads DIR/settings.json.
  static DesktopSettings Load(const std::string& dataDir);
  // Reads the text of a settings file; `where` names it in the messages.
  static DesktopSettings Parse(const std::string& text, const std::string& where);
};

}  // namespace eng

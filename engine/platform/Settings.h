#pragma once
// The data folder's settings.json: what one installation sets without a rebuild.
//
//   {"update_control_url": "http://127.0.0.1:8080", "update_control_code": "QV-1",
//    "secure_clock_offset_seconds": 3600}
//
// Every key is optional. A missing file is no settings; a file that does not parse, or a key of
// the wrong type, is reported with the file and the key, and that key is left unset.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct DataSettings {
  static constexpr const char* kFileName = "settings.json";

  std::string updateControlUrl;   // the update-control server: scheme://host[:port]
  std::string updateControlCode;  // the app's registration code there
  // Seconds the tamper-resistant clock runs ahead of the device clock (desktop).
  std::optional<int64_t> secureClockOffsetSeconds;

  // Reads folder/settings.json; problems go to `problems` (and the log).
  static DataSettings Load(const std::string& folder, std::vector<std::string>* problems = nullptr);
  // The same from text; `where` names it in messages.
  static DataSettings Parse(const std::string& text, const std::string& where,
                            std::vector<std::string>* problems = nullptr);
};

}  // namespace eng

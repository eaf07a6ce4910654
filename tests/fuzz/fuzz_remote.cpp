// The remote configuration: a server's answer read into values, and the same bytes as the saved
// state of the data folder, read at launch.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/HttpRemoteConfig.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(remote) {
  std::string error;
  const auto values = eng::HttpRemoteConfig::ParseValues(std::string(input), error);
  QV_FUZZ_CHECK(error.empty() || values.empty());

  static const std::string file = (std::filesystem::temp_directory_path() /
                                   ("qv-fuzz-remote-" + std::to_string(getpid()) + ".json"))
                                      .string();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  const auto now = eng::DateTime::Of(2026, 1, 15, 10, 0, 0).WithKind(eng::DateTimeKind::Utc);
  eng::HttpRemoteConfig rc(
      "http://127.0.0.1:9/rc", file, [now] { return now; },
      std::make_unique<eng::ScriptedWebRequest>());
  rc.SetDefaults({{"default_hint", 2}}, nullptr);
  rc.GetValue("default_hint");
  rc.Activate(nullptr);
  rc.Advance(0);
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

// The data folder's settings file: any text gives settings and a list of what was wrong.
#include "engine/platform/Settings.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(settings) {
  const eng::DesktopSettings s = eng::DesktopSettings::Parse(std::string(input), "settings.json");
  for (const std::string& p : s.problems) QV_FUZZ_CHECK(!p.empty());
}

// The data folder's settings.json as the update check and the desktop's tamper-resistant clock
// read it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "tests/unit/TestSupport.h"

using namespace eng;

namespace {

// Runs Parse on literal texts, so no file is needed. A key of the wrong type, a root that is not
// an object and a cut-off text each leave the fields at their defaults and add one problem; keys
// it does not know add none.
TEST(DataFolderSettingsTest, ReadsTheKnownKeysAndReportsBadOnes) {
  qvtest::LogCapture log;
  struct Case {
    const char* text;
    const char* url;
    // Optional, so that an absent offset can be told from an offset of 0.
    std::optional<int64_t> offset;
    int problems;
  } cases[] = {
      {R"({"update_control_url": "http://h:1", "secure_clock_offset_seconds": -90})", "http://h:1",
       -90, 0},
      {R"({"update_control_code": "A", "ads": "unavailable"})", "", std::nullopt, 0},
      {R"({})", "", std::nullopt, 0},
      {R"({"update_control_url": 5})", "", std::nullopt, 1},
      {R"({"secure_clock_offset_seconds": 1.5})", "", std::nullopt, 1},
      {R"({"secure_clock_offset_seconds": "60"})", "", std::nullopt, 1},
      {R"([1])", "", std::nullopt, 1},
      {R"({"update_control_url": )", "", std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DesktopSettings s = DesktopSettings::Parse(c.text, "settings.json");
    const std::vector<std::string>& problems = s.problems;
    EXPECT_EQ(s.updateControlUrl, c.url);
    EXPECT_EQ(s.secureClockOffsetSeconds, c.offset);
    // Stops here on a mismatch, because problems[0] is read next.
    ASSERT_EQ(static_cast<int>(problems.size()), c.problems);
    if (c.problems) {
      EXPECT_EQ(problems[0].rfind("settings.json: ", 0), 0u) << problems[0];
    }
  }
}

TEST(DataFolderSettingsTest, AMissingFileIsNoSettings) {
  qvtest::ScratchDir dir;
  qvtest::LogCapture log;
  DesktopSettings s = DesktopSettings::Load(dir.path().string());
  EXPECT_TRUE(s.updateControlUrl.empty());
  EXPECT_FALSE(s.secureClockOffsetSeconds);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(DesktopClockTest, TheSecureClockIsTheDeviceClockUnlessTheSettingsMoveIt) {
  qvtest::ScratchDir dir;
  auto p = Platform::Desktop(dir.path().string());
  // The two clocks are read one after the other, so the check allows two seconds between the
  // readings.
  EXPECT_NEAR(DateTime::SecondsBetween(p->deviceClock->Now(), p->secureClock->Now()), 0, 2);

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // platform below is built from the folder.
  std::ofstream(dir.File("settings.json")) << R"({"secure_clock_offset_seconds": 7200})";
  p = Platform::Desktop(dir.path().string());
  // 7200 seconds puts the secure clock two hours ahead, while the UTC offset checked next stays
  // that of the device.
  EXPECT_NEAR(DateTime::SecondsBetween(p->deviceClock->Now(), p->secureClock->Now()), 7200, 2);
  EXPECT_EQ(p->secureClock->UtcOffsetSeconds(), p->deviceClock->UtcOffsetSeconds());
  auto* notes = dynamic_cast<DesktopNotifications*>(p->notifications.get());
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->file(), dir.File("notifications.json"));
}

}  // namespace

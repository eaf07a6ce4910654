// The three reminders as the desktop keeps them: a JSON schedule in the data folder, rewritten
// at every start, with the delays the device clock gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "shell/SceneFlow.h"
#include "tests/unit/TestSupport.h"

using namespace eng;

namespace {

constexpr float kDt = 1 / 60.f;

// Boots the real main scene over a scratch folder. Launch may run several times in a test, and the
// folder with its preferences file carries over between those runs.
class NotifyTest : public ::testing::Test {
 protected:
  // The world holds a plain pointer to the store, so it must go first; Launch resets them in the
  // same order.
  void TearDown() override {
    world_.reset();
    store_.reset();
  }

  // Starts the game with the desktop's reminder schedule, then schedules again as a start at
  // exactly `deviceTime` would (the start itself comes a frame after the clock was set).
  void Launch(DateTime deviceTime) {
    world_.reset();
    store_ = std::make_unique<PreferenceStore>(dir_.File("preferences.db"));
    world_ = std::make_unique<World>();
    // The scope ends with Launch, so a test that afterwards uses Platform::Get or
    // GameController::Instance opens its own.
    World::Scope scope(*world_);
    world_->Singleton<PreferenceStore>() = store_.get();
    auto p = Platform::Scripted();
    // The boot itself schedules reminders from 30 hours earlier. If the later SetNotify failed to
    // replace them, their older dates would show up in the checks.
    p->SetClocks(deviceTime.AddHours(-30));
    auto notes = std::make_unique<DesktopNotifications>();
    // Moving p hands over ownership without moving the clock object, so this pointer stays good
    // for as long as the platform keeps that clock.
    IClock* clock = p->deviceClock.get();
    notes->now = [clock] { return clock->Now(); };
    p->notifications = std::move(notes);
    p->ads = std::make_unique<NoAdNetwork>();
    Platform& platform = Platform::Install(*world_, std::move(p));
    ASSERT_NE(BootMainScene(*world_), nullptr);
    for (int i = 0; i < 2; ++i) world_->Step(kDt);
    // No frame runs between setting the clock and scheduling, so the delays come out exact to the
    // second.
    platform.SetClocks(deviceTime);
    GameController::Instance()->SetNotify();
  }
  // Parsing is told not to throw: a missing or broken file gives a discarded value, which the
  // caller can test for.
  nlohmann::json Schedule() {
    std::ifstream in(dir_.File("notifications.json"));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }
  // The result points into `schedule`, so that object must outlive it; an unknown identifier gives
  // null.
  const nlohmann::json* Entry(const nlohmann::json& schedule, int id) {
    for (const auto& e : schedule["notifications"])
      if (e["identifier"] == id) return &e;
    return nullptr;
  }

  qvtest::ScratchDir dir_;
  qvtest::LogCapture log_;
  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<World> world_;
};

TEST_F(NotifyTest, TheScheduleFileHoldsTheThreeRemindersFromTheDeviceTime) {
  // Noon itself still counts as today, while one second later moves the first reminder to
  // tomorrow. The evening one does the same around 20:30, and the third is simply the start plus
  // 24 hours.
  struct Case {
    DateTime start;
    const char* noon;
    const char* evening;
    const char* third;
  } cases[] = {
      {DateTime::Of(2026, 1, 15, 11, 59, 30), "2026-01-15 12:00:00", "2026-01-15 20:30:00",
       "2026-01-16 11:59:30"},
      {DateTime::Of(2026, 1, 15, 12, 0, 0), "2026-01-15 12:00:00", "2026-01-15 20:30:00",
       "2026-01-16 12:00:00"},
      {DateTime::Of(2026, 1, 15, 12, 0, 1), "2026-01-16 12:00:00", "2026-01-15 20:30:00",
       "2026-01-16 12:00:01"},
      {DateTime::Of(2026, 1, 15, 21, 0, 0), "2026-01-16 12:00:00", "2026-01-16 20:30:00",
       "2026-01-16 21:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.ToString());
    Launch(c.start);
    const nlohmann::json s = Schedule();
    ASSERT_FALSE(s.is_discarded());
    ASSERT_EQ(s["notifications"].size(), 3u);  // the last start's three, nothing older
    const nlohmann::json* noon = Entry(s, 1);
    const nlohmann::json* evening = Entry(s, 2);
    const nlohmann::json* third = Entry(s, 3);
    ASSERT_TRUE(noon && evening && third);
    EXPECT_EQ((*noon)["first_time"], c.noon);
    EXPECT_EQ((*evening)["first_time"], c.evening);
    EXPECT_EQ((*third)["first_time"], c.third);
    EXPECT_EQ((*noon)["period_seconds"], 86400);
    EXPECT_EQ((*third)["period_seconds"], 86400);
    EXPECT_EQ((*evening)["period_seconds"], 86400);
    EXPECT_EQ((*noon)["title"], "Quorvel IQ Challenge: Can you pass it ?");
    const std::string message = (*evening)["message"];
    EXPECT_NE(message.find("1"), std::string::npos) << message;  // the current level
    // A leftover "{0}" would mean the level number was never put into the text.
    EXPECT_EQ(message.find("{0}"), std::string::npos) << message;
  }
}

TEST_F(NotifyTest, DelaysAreExactToTheSecond) {
  // From 11:59:30 it is 30 s to noon and 8 h 30 min 30 s to 20:30, or 30,630,000 ms. At exactly
  // noon the delay is 0, not a day. From 21:00 both fall on the next day, 15 h and 23.5 h away.
  struct Case {
    DateTime start;
    int64_t noonMs, eveningMs;
  } cases[] = {
      {DateTime::Of(2026, 1, 15, 11, 59, 30), 30'000, (8 * 3600 + 30 * 60 + 30) * 1000LL},
      {DateTime::Of(2026, 1, 15, 12, 0, 0), 0, (8 * 3600 + 30 * 60) * 1000LL},
      {DateTime::Of(2026, 1, 15, 21, 0, 0), 15 * 3600 * 1000LL, (23 * 3600 + 30 * 60) * 1000LL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.ToString());
    Launch(c.start);
    World::Scope scope(*world_);
    auto* notes = dynamic_cast<DesktopNotifications*>(Platform::Get().notifications.get());
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->Find(1)->request.delayMs, c.noonMs);
    EXPECT_EQ(notes->Find(2)->request.delayMs, c.eveningMs);
  }
}

TEST_F(NotifyTest, TheRemoteHoursSetTheThirdReminder) {
  Launch(DateTime::Of(2026, 1, 15, 10, 0, 0));
  World::Scope scope(*world_);
  Platform::Get().scriptedRemoteConfig()->ServeActive("config_push_noti_offline", "0.5");
  // Scheduling again picks up the value served after the boot. Half an hour sets both the first
  // delay, 10:00 to 10:30, and the period of 1800 s; a count of three shows the earlier entries
  // were replaced.
  GameController::Instance()->SetNotify();
  const nlohmann::json s = Schedule();
  ASSERT_EQ(s["notifications"].size(), 3u);
  EXPECT_EQ((*Entry(s, 3))["first_time"], "2026-01-15 10:30:00");
  EXPECT_EQ((*Entry(s, 3))["period_seconds"], 1800);
}

TEST(DesktopNotificationsTest, WithoutAFileItKeepsTheScheduleInMemory) {
  qvtest::LogCapture log;
  DesktopNotifications notes;
  NotificationRequest r;
  r.id = 4;
  r.text = "a \"quoted\" line";
  r.repeatMs = 60'000;
  notes.ScheduleRepeating(r);
  EXPECT_EQ(notes.scheduled.size(), 1u);
  // Reading the JSON back proves the quotes were escaped, and that 60,000 ms is written as 60
  // seconds.
  const auto j = nlohmann::json::parse(notes.ToJson());
  EXPECT_EQ(j["notifications"][0]["message"], "a \"quoted\" line");
  EXPECT_EQ(j["notifications"][0]["period_seconds"], 60);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  notes.SetFile("/nonexistent-folder-for-sure/notifications.json");
  notes.CancelAll();  // cannot be written: reported, the app goes on
  EXPECT_EQ(log.Count(LogLevel::Error, {"cannot write"}), 1);
  // The schedule in memory is emptied even though the file could not be written.
  EXPECT_TRUE(notes.scheduled.empty());
}

}  // namespace

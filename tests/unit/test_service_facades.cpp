/*
 * Drives the analytics, remote config and ad facades against a scripted platform, then reads back
 * the recorded events, call counters and log lines. FacadeTest builds the shared World, store and
 * platform, and the two ad fixtures extend it. Time moves by stepping the World at 60 frames a
 * second, so delays can be checked to within a frame. Analytics has to come up first wherever
 * remote values matter, because defaults are registered only after its dependency check succeeds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Config2.h"
#include "core/GameLinks.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "services/AdsBootstrap.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/AppOpenAdManager.h"
#include "services/RemoteConfigController.h"
#include "tests/unit/TestSupport.h"

using eng::LogLevel;
using eng::World;
using qvtest::LogCapture;
using qvtest::ScratchDir;

namespace {

// Member order matters, since each member uses earlier ones: the store needs the folder, the scope
// and platform need the World, and analytics comes from the platform. Destruction runs in reverse,
// so the log capture is still alive while the World goes.
struct FacadeTest : ::testing::Test {
  ScratchDir dir;
  eng::PreferenceStore store{dir.File("prefs.db")};
  LogCapture log;
  World world;
  World::Scope scope{world};
  eng::Platform& platform = eng::Platform::Install(world, eng::Platform::Scripted());
  eng::ScriptedAnalytics& analytics = *platform.scriptedAnalytics();

  void SetUp() override { world.Singleton<eng::PreferenceStore>() = &store; }
  // Clears the slot before the members are destroyed, so nothing that runs during the World's
  // teardown can reach the store through it.
  void TearDown() override { world.Singleton<eng::PreferenceStore>() = nullptr; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
  }
  // Adding 0.5 rounds to the nearest frame: 0.15 s is 9 frames, 0.04 s is 2 and 0.05 s is 3.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Returns with the dependency check already answered, so callers can log at once. The frames are
  // needed because creating the component does not make it ready by itself.
  AnalyticsController* StartAnalytics() {
    auto* a = world.CreateObject("AnalyticsController")->AddComponent<AnalyticsController>();
    Frames(2);
    return a;
  }
};

}  // namespace

TEST_F(FacadeTest, EventsBeforeTheServiceAnswersAreDropped) {
  world.CreateObject("AnalyticsController")->AddComponent<AnalyticsController>();
  // These two calls come before the first frame. They are dropped rather than queued, so later
  // only level 2 appears and no user property is set.
  AnalyticsController::LogWinLevel(1);
  AnalyticsController::SetUserProperty("Highest_Level_Unlocked", "1");
  Frames(1);
  ASSERT_TRUE(AnalyticsController::analyticsReady());
  EXPECT_EQ(AnalyticsController::dependencyStatus(), eng::DependencyStatus::Available);
  AnalyticsController::LogWinLevel(2);
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].ToString(), "end_level(level=2, win=1)");
  EXPECT_TRUE(analytics.userProperties.empty());
}

// Pins the exact event and parameter names sent. Two rows are easy to misread: LogUseHint's last
// argument does not appear in the event, and LogAddHint sends its first argument as "value", not
// as a level.
TEST_F(FacadeTest, EveryMeasurementSendsItsNamesAndValues) {
  StartAnalytics();
  struct Case {
    std::function<void()> log;
    std::string sent;
  } cases[] = {
      {[] { AnalyticsController::LogActionClick(ActionClick::SkipLevel); },
       "action_click_btn(action=SkipLevel)"},
      {[] { AnalyticsController::LogTimePlayLevel(7, 12.0f); },
       "time_play_level(level=7, time=12)"},
      {[] { AnalyticsController::LogWrongFrequency(7, 3); },
       "num_wrong_level(level=7, num_wrong=3)"},
      {[] { AnalyticsController::LogWinLevel(7); }, "end_level(level=7, win=1)"},
      {[] { AnalyticsController::LogUseHint(7, ReasonUseHint::SkipLevel, 2); },
       "hint(level=7, reason=SkipLevel)"},
      {[] { AnalyticsController::LogAddHint(7, Reason::DailyReward); },
       "buy_hint(reason=DailyReward, value=7)"},
      {[] { AnalyticsController::LogWatchVideo(ActionWatchVideo::RewardAccumulate); },
       "watch_video_game(actionWatch=RewardAccumulate)"},
  };
  for (const Case& c : cases) {
    // Starts each case from an empty list, so a size of 1 proves the call sent exactly one event.
    analytics.events.clear();
    c.log();
    ASSERT_EQ(analytics.events.size(), 1u) << c.sent;
    EXPECT_EQ(analytics.events[0].ToString(), c.sent);
  }
}

TEST_F(FacadeTest, NoneClickAndChosenLevelSendNoEvent) {
  StartAnalytics();
  AnalyticsController::LogActionClick(ActionClick::None);
  AnalyticsController::LogChooseLevel(12);
  EXPECT_TRUE(analytics.events.empty());
  // The chosen level is kept as a user property, stored as text, instead of being sent as an
  // event.
  EXPECT_EQ(analytics.userProperties["choose_level"], "12");
}

TEST_F(FacadeTest, QuittingSendsTheTimePlayedOnlyOnceReady) {
  struct Case {
    bool ready;
    int sent;
  } cases[] = {{true, 1}, {false, 0}};
  for (const Case& c : cases) {
    // Declared outside the inner block so it is still capturing when that block destroys the
    // World, which is when the play time is sent.
    LogCapture quit;
    {
      World w;
      World::Scope s(w);
      eng::Platform& p = eng::Platform::Install(w, eng::Platform::Scripted());
      // The event is sent during teardown, so the test reads it from the log afterwards rather
      // than from the recorded list.
      p.scriptedAnalytics()->echoToLog = true;
      if (!c.ready) p.scriptedAnalytics()->status = eng::DependencyStatus::UnavailableUpdating;
      w.CreateObject("AnalyticsController")->AddComponent<AnalyticsController>();
      // 90 frames of 1/60 s make the 1.5 s expected below.
      for (int i = 0; i < 90; ++i) w.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(quit.Count(LogLevel::Info, {"Analytics: time_play_game(time=1.5"}), c.sent)
        << c.ready;
  }
}

TEST_F(FacadeTest, ALaterAnalyticsControllerTakesItsObjectDown) {
  AnalyticsController* first = StartAnalytics();
  eng::GameObject* other = world.CreateObject("Another");
  other->AddComponent<AnalyticsController>();
  Frames(1);
  EXPECT_EQ(AnalyticsController::instance(), first);
  // The search includes inactive objects, so null means the duplicate's whole object is gone and
  // not just switched off. The single dependency check shows that the duplicate never asked for
  // one.
  EXPECT_EQ(world.Find("Another", true), nullptr);
  EXPECT_EQ(analytics.dependencyChecks, 1);
}

TEST_F(FacadeTest, RemoteDefaultsAreRegisteredOnlyOnceAnalyticsIsUsable) {
  // Longer than the registered default on purpose, so the result shows which of the two was used:
  // the full list before analytics is up, the shorter one after.
  const std::string longList = "7.15.20.30.40.50.60.70.80.90.100.110.120.130";
  EXPECT_FALSE(RemoteConfigController::GetBoolConfig("on_share_add_hint", false));
  EXPECT_EQ(RemoteConfigController::GetStringConfig("levels_show_rate", longList), longList);

  StartAnalytics();
  EXPECT_TRUE(RemoteConfigController::isInit());
  EXPECT_EQ(RemoteConfigController::GetStringConfig("levels_show_rate", longList),
            "7.15.20.30.40.50.60.70");
  // The call passes 9 but gets 2: once registered, a default wins over the one given in the call.
  EXPECT_EQ(RemoteConfigController::GetIntConfig("default_hint", 9), 2);
  EXPECT_FLOAT_EQ(RemoteConfigController::GetFloatConfig("delay_show_reward_end_game", 1), 3.5f);
  EXPECT_FALSE(RemoteConfigController::GetBoolConfig("on_off_tut_rate", false));  // not registered
  const auto& defaults = AnalyticsState::Get().defaults;
  ASSERT_EQ(defaults.size(), 19u);
  EXPECT_EQ(defaults.front().key, "level_show_reward_in_level");
  EXPECT_EQ(defaults.back().key, "delay_level_mix_button_next");
  EXPECT_EQ(log.Count(LogLevel::Info, {"Fetch completed successfully!"}), 1);

  // A second initialisation is ignored, so the defaults are still set just once. The cache time is
  // six hours in seconds, 21600.
  RemoteConfigController::RemoteConfigInit(defaults);
  EXPECT_EQ(platform.scriptedRemoteConfig()->setDefaultsCalls, 1);
  EXPECT_EQ(platform.scriptedRemoteConfig()->lastCacheExpiration, 6 * 3600.0);
}

TEST_F(FacadeTest, UnusableAnalyticsLeavesEveryRemoteReadAtTheCallDefault) {
  // Set before the controller exists, so its check sees this status. Neither defaults nor a fetch
  // may follow, and the read returns the caller's 7.
  analytics.status = eng::DependencyStatus::UnavailableDisabled;
  StartAnalytics();
  EXPECT_FALSE(RemoteConfigController::isInit());
  EXPECT_EQ(RemoteConfigController::GetIntConfig("default_hint", 7), 7);
  EXPECT_EQ(platform.scriptedRemoteConfig()->setDefaultsCalls, 0);
  EXPECT_EQ(platform.scriptedRemoteConfig()->fetchCalls, 0);
}

TEST_F(FacadeTest, AServedValueThatDoesNotParseGivesTheCallDefault) {
  // Served before start-up so that the fetch picks it up. The raw text stays readable as "abc",
  // while the integer read falls back to 2 instead of failing or giving 0.
  platform.scriptedRemoteConfig()->Serve("default_hint", "abc");
  StartAnalytics();
  Frames(2);
  EXPECT_EQ(RemoteConfigController::GetConfig("default_hint").text, "abc");
  EXPECT_EQ(RemoteConfigController::GetIntConfig("default_hint", 2), 2);
}

namespace {

// Adds a ready AdsController to the running analytics and counts the callbacks. Analytics starts
// first because showing a video logs an event. The noted calls are cleared last, so a test sees
// just its own notices.
struct AdsTest : FacadeTest {
  AdsController* ads = nullptr;
  int rewards = 0, closes = 0;
  void SetUp() override {
    FacadeTest::SetUp();
    StartAnalytics();
    ads = world.CreateObject("AdsController")->AddComponent<AdsController>();
    ads->Init();
    Frames(1);
    gamelinks::NotedCalls().clear();
  }
  void Show() {
    // The second callback fails the test if it ever runs, so each test using Show also checks that
    // it stays unused.
    ads->ShowVideoReward([this] { ++rewards; }, [] { FAIL() << "never called"; },
                         [this] { ++closes; }, ActionWatchVideo::AddHint_PopupMoreHint);
  }
};

}  // namespace

TEST_F(AdsTest, AWatchedVideoRewardsThenCloses) {
  Show();
  EXPECT_TRUE(Config2::Get().ShowingRewardedAd);
  EXPECT_TRUE(analytics.HasEvent("watch_video_game", {{"actionWatch", "AddHint_PopupMoreHint"}}));
  Frames(1);  // the video ends: reward and close are reported
  EXPECT_FALSE(Config2::Get().ShowingRewardedAd);
  ASSERT_TRUE(Config2::Get().OffRewardedAdDt.has_value());
  Run(0.15);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 0);
  Run(0.04);  // past 0.17 s: the close
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(rewards, 0);
  Run(0.05);  // past 0.2 s: the reward
  EXPECT_EQ(rewards, 1);
  // A further second shows that neither callback repeats.
  Run(1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(platform.scriptedAds()->rewardedLoads, 2);  // the next video loads at the close
}

TEST_F(AdsTest, AVideoCutShortOnlyCloses) {
  platform.scriptedAds()->videoMode = eng::VideoMode::CloseEarly;
  Show();
  Run(1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
}

TEST_F(AdsTest, OfflineOrNotReadyShowsANoticeAndRunsNothing) {
  // The offline case has a video ready, so the connection alone must stop it; the other is online
  // with no video. Each gives its own notice.
  struct Case {
    bool online;
    eng::VideoMode mode;
    const char* notice;
  } cases[] = {
      {false, eng::VideoMode::Ready, "ConfirmBox s_Noti s_NoConnect"},
      {true, eng::VideoMode::Missing, "ConfirmBox s_Noti s_TryAgain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    platform.scriptedDevice()->online = c.online;
    platform.scriptedAds()->videoMode = c.mode;
    gamelinks::NotedCalls().clear();
    Show();
    Run(1);
    EXPECT_EQ(gamelinks::NotedCalls(), std::vector<std::string>{c.notice});
    // The counters are not reset between cases, so a callback from either one would show here.
    EXPECT_EQ(rewards + closes, 0);
    EXPECT_EQ(platform.scriptedAds()->rewardedShows, 0);
    EXPECT_FALSE(Config2::Get().ShowingRewardedAd);
    EXPECT_FALSE(analytics.HasEvent("watch_video_game"));
  }
}

TEST_F(AdsTest, InitRunsOnceAndALaterControllerTakesItsObjectDown) {
  ads->Init();
  // Still the one load from SetUp: the repeated Init requests nothing.
  EXPECT_EQ(platform.scriptedAds()->rewardedLoads, 1);
  world.CreateObject("Another")->AddComponent<AdsController>();
  Frames(1);
  EXPECT_EQ(AdsController::Instance(), ads);
  EXPECT_EQ(world.Find("Another", true), nullptr);
}

namespace {

// Works without an AnalyticsController. The two references are bound from the base fixture's
// members, which are already built at that point.
struct AppOpenTest : FacadeTest {
  eng::ScriptedAdNetwork& network = *platform.scriptedAds();
  eng::Application& app = world.Get<eng::Application>();

  void Boot() {
    world.CreateObject("AdsBootstrap")->AddComponent<AdsBootstrap>();
    Run(1);
  }
  // Plays one trip to the background and back, then gives two frames for whatever the return
  // triggers.
  void Resume() {
    app.SetPaused(true);
    app.SetPaused(false);
    Frames(2);
  }
};

}  // namespace

TEST_F(AppOpenTest, TheFirstAdShowsSoonAfterStartAndReloadsWhenDismissed) {
  // Short enough for the ad to load, show, close and reload within the one second that Boot runs.
  network.appOpenSeconds = 0.5;
  Boot();
  EXPECT_EQ(network.appOpenShows, 1);
  EXPECT_FALSE(Config2::Get().OpenAdFirstShow);
  ASSERT_TRUE(Config2::Get().OpenAdStart.has_value());
  EXPECT_EQ(log.Count(LogLevel::Info, {"LoadAd ok"}), 2);  // the first and the reload
  EXPECT_EQ(log.Count(LogLevel::Info, {"Displayed app open ad"}), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, {"Recorded ad impression"}), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, {"Received paid event. (currency: USD, value: 0"}), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, {"Closed app open ad"}), 1);
  EXPECT_FALSE(AppOpenAdManager::Instance().isShowingAd);
  EXPECT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
}

TEST_F(AppOpenTest, NoFillMeansNoShowAtStart) {
  network.appOpenMode = eng::AppOpenMode::Missing;
  Boot();
  // Five seconds in all with Boot. The failure is logged once, so a missing ad is not requested
  // again in that time, and the first-show flag stays set.
  Run(4);
  EXPECT_EQ(network.appOpenShows, 0);
  EXPECT_TRUE(Config2::Get().OpenAdFirstShow);
  EXPECT_EQ(log.Count(LogLevel::Info, {"LoadAd failed. (reason: No fill)"}), 1);
}

TEST_F(AppOpenTest, AnAdOlderThanFourHoursIsNotShown) {
  AppOpenAdManager& m = AppOpenAdManager::Instance();
  // Loads with no completion callback, so the result is read from the manager itself.
  m.LoadAd(nullptr);
  Frames(1);
  ASSERT_TRUE(m.IsAdAvailable());
  // Moves the clock forward instead of stepping through four hours. The loaded ad is still held,
  // so its age is what makes it unavailable.
  platform.SetClocks(platform.deviceClock->Now().AddHours(4));
  EXPECT_FALSE(m.IsAdAvailable());
  EXPECT_FALSE(m.ShowAdIfAvailable());
}

// Removes one obstacle at a time, so each refusal has a single cause: first the recent opening ad,
// then a video on screen, then a video that ended too recently. When none is left, the ad shows.
TEST_F(AppOpenTest, ResumingShowsAnAdOnlyAwayFromVideosAndTheFirstAd) {
  Boot();
  ASSERT_EQ(network.appOpenShows, 1);
  Config2& c = Config2::Get();

  Resume();  // within 10 s of the first ad
  EXPECT_EQ(network.appOpenShows, 1);

  // Passes the 10 s wait after the first ad, so the refusals below cannot come from it.
  Run(10);
  c.ShowingRewardedAd = true;
  Resume();
  EXPECT_EQ(network.appOpenShows, 1);

  c.ShowingRewardedAd = false;
  // Back-dates the end of the last video. Four seconds ago still blocks the ad and six does not,
  // so the limit lies between them.
  c.OffRewardedAdDt = platform.deviceClock->Now().AddSeconds(-4);
  Resume();
  EXPECT_EQ(network.appOpenShows, 1);

  c.OffRewardedAdDt = platform.deviceClock->Now().AddSeconds(-6);
  Resume();
  EXPECT_EQ(network.appOpenShows, 2);
  EXPECT_EQ(log.Count(LogLevel::Info, {"LoadAd Pause"}), 2);
}

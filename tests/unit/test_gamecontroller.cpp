/*
 * Drives one game controller through launch, level changes, hints, the play timer, analytics,
 * reminders and the daily reward, against test doubles that record what reaches them. A test
 * usually seeds saved progress through DataManager first, because Launch reads it, then acts on
 * the controller or its level and steps the world with Frames or Run before checking. Results are
 * read back from the controller's state, the noted calls of the home scene and panels, the
 * captured log, the analytics events and the stored values. Noted calls pile up from Launch
 * onwards, so a test that wants only its own calls runs ClearCalls first.
 */
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "engine/assets/Templates.h"
#include "engine/scene/Application.h"
#include "tests/unit/GameCoreFixture.h"

using eng::DateTime;
using eng::LogLevel;
using qvtest::GameCoreTest;

namespace {

using GameControllerTest = GameCoreTest;

// Gives the index of the first captured line that equals the text as a whole, or -1 if there is
// none. A search for part of a line would not do: "FFFF: StartGame" also begins "FFFF: StartGame
// IsSpawnLevel:True", which is logged earlier.
int LineOf(const qvtest::LogCapture& log, const std::string& text) {
  for (size_t i = 0; i < log.lines.size(); ++i)
    if (log.lines[i].text == text) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST_F(GameControllerTest, FirstLaunchStartsTheCurrentLevelWithoutDailyReward) {
  Launch();
  ASSERT_EQ(GameController::Instance(), gc);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->ID, 1);
  EXPECT_EQ(level()->gameObject()->name(), "Level_1");
  EXPECT_EQ(level()->gameObject()->parent(), gamelinks::LevelParent(*gc));
  EXPECT_EQ(gc->stateGame, StateGame::PLAYING);
  EXPECT_EQ(gc->dataLevels().lsLevel.size(), 5u);

  // Launch itself clears the first-time flag, yet this start still offers no reward.
  EXPECT_FALSE(DataManager::FirstTimePlayGame());
  EXPECT_EQ(CountCalls("DailyRewardPanel"), 0);
  EXPECT_EQ(DataManager::RememberCurrentVersion(), Config::VersionCodeAll());
  EXPECT_NEAR(DateTime::SecondsBetween(DataManager::TimeInstallGame(), Now()), 0, 0.1);
  EXPECT_TRUE(store.HasKey("BG_USED"));
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store.GetInt("BG_USED", -1), 0);
  EXPECT_TRUE(platform.scriptedDevice()->keepScreenAwake);
  ASSERT_NE(gc->adsController, nullptr);
  EXPECT_TRUE(gc->adsController->isInitted);
  EXPECT_EQ(CountCalls("HomeScene.LoadLevelUI"), 1);

  // Start-up runs in its documented order.
  const char* order[] = {
      "FFFF: InitControllers", "FFFF: InitControllers AnalyticsController", "FFFF: SetNotify",
      "FFFF: LoadLevelUI",     "FFFF: StartGame IsSpawnLevel:True",         "nameLevel Level_1",
      "FFFF: StartGame"};
  // Starting at -1 makes a missing first line fail as well, since LineOf then returns -1 and -1 is
  // not greater than -1. A later missing line fails in the same way and sets previous back to -1,
  // so the line after it is only checked for being there.
  int previous = -1;
  for (const char* line : order) {
    int at = LineOf(log, line);
    EXPECT_GT(at, previous) << line;
    previous = at;
  }
}

// Storing the running version before Launch makes this start look like a repeat. The first-launch
// test takes the other branch, where the install time becomes the current time.
TEST_F(GameControllerTest, ANewVersionIsRememberedOnceWithItsInstallTime) {
  store.SetInt("Remember_Current_Version", Config::VersionCodeAll());
  Launch();
  // Not a new version: the install time stays the stored default.
  EXPECT_EQ(DataManager::TimeInstallGame(), DateTime::UnixEpochUtc());
}

TEST_F(GameControllerTest, LaterLaunchOnANewDayOffersTheDailyReward) {
  DataManager::SetFirstTimePlayGame(false);
  // Must be set before Launch, which makes the comparison with today and offers the reward by
  // itself.
  DataManager::SetLastTimeOpenGame(platform.secureClock->Now().AddDays(-1));
  Launch();
  EXPECT_EQ(CountCalls("DailyRewardPanel.Setup"), 1);
  EXPECT_EQ(DataManager::DailyRewardID(), 0);
  EXPECT_TRUE(DataManager::CanClaimDailyRewardToday());
  // The offer also moves the last open time to now, which is why the second call below finds the
  // same day and does nothing.
  EXPECT_NEAR(DateTime::SecondsBetween(DataManager::LastTimeOpenGame(), Now()), 0, 0.1);

  // The same day again: nothing.
  ClearCalls();
  gc->ShowDailyReward();
  EXPECT_EQ(CountCalls("DailyRewardPanel"), 0);
  EXPECT_EQ(DataManager::DailyRewardID(), 0);
}

// 1 March 2025 is day 60 of its year. A comparison of whole dates would see an older day and offer
// the reward, while one by day of the year does not.
TEST_F(GameControllerTest, OnlyTheDayOfYearIsCompared) {
  DataManager::SetFirstTimePlayGame(false);
  // A year earlier but a later day of the year: no reward.
  DataManager::SetLastTimeOpenGame(DateTime::Of(2025, 3, 1, 9, 0, 0));
  Launch();
  EXPECT_EQ(CountCalls("DailyRewardPanel"), 0);
}

// The level has to be in the scene before Launch, since the controller looks for it while
// starting. Adopting it leaves the state at NONE, where a spawned level would have set PLAYING.
TEST_F(GameControllerTest, AdoptsALevelAlreadyInTheSceneWhenNotSpawning) {
  eng::GameObject* placed = eng::Templates::Instantiate(world, "Levels/Level_3");
  ASSERT_NE(placed, nullptr);
  Launch(/*spawnLevel=*/false);
  EXPECT_EQ(level(), placed->GetComponent<BaseLevel>());
  EXPECT_EQ(gc->stateGame, StateGame::NONE);
}

TEST_F(GameControllerTest, StateMachine) {
  Launch();
  EXPECT_EQ(gc->stateGame, StateGame::PLAYING);

  level()->RightAnswer();
  // Gives the completion time to run its course before the state is read.
  Run(1.1);
  EXPECT_EQ(gc->stateGame, StateGame::END_LEVEL);

  gc->ResetLevel();  // keeps the state
  Frames(1);
  EXPECT_EQ(gc->stateGame, StateGame::END_LEVEL);

  // Pausing sets both the state and the time scale; the StartLevel below has to undo both, or the
  // world would stay frozen with the game in PLAYING.
  gc->PauseGame();
  EXPECT_EQ(gc->stateGame, StateGame::NONE);
  EXPECT_EQ(world.time().timeScale, 0.0f);

  gc->StartLevel(1);
  EXPECT_EQ(gc->stateGame, StateGame::PLAYING);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  // Calls are not cleared in this test, so Launch counts too: one call from it and one from
  // StartLevel(1). The reset and the pause add none.
  EXPECT_EQ(CountCalls("HomeScene.DisableAllPanel"), 2);
  EXPECT_EQ(CountCalls("HomeScene.DisableHand"), 3);  // two starts and the completion
}

// Only level 1 is unlocked here, so the request for level 3 is refused. The refusal still has
// effects: the finished level goes back to PLAYING and the panels are closed, but its object is
// neither replaced nor reloaded.
TEST_F(GameControllerTest, StartingALockedLevelKeepsTheOldLevel) {
  Launch();
  BaseLevel* old = level();
  level()->RightAnswer();
  Run(1.1);
  ASSERT_EQ(gc->stateGame, StateGame::END_LEVEL);
  ClearCalls();

  gc->StartLevel(3);
  Frames(1);
  EXPECT_EQ(level(), old);
  EXPECT_EQ(DataManager::CurrentLevel(), 1);
  EXPECT_EQ(gc->stateGame, StateGame::PLAYING);
  EXPECT_EQ(CountCalls("HomeScene.DisableAllPanel"), 1);
  EXPECT_EQ(CountCalls("RewardLuckyGame.InitState"), 1);
}

// Unlocking 9 gets the request past the lock, so what decides is the catalogue with its 5 entries.
// The saved level number and the loaded level must both fall back to 1, or the next launch would
// ask for 9 again.
TEST_F(GameControllerTest, AnUnlockedLevelPastTheCatalogueStartsLevelOne) {
  DataManager::SetLevelUnlocked(9);
  Launch();
  gc->StartLevel(9);
  Frames(1);
  EXPECT_EQ(DataManager::CurrentLevel(), 1);
  EXPECT_EQ(level()->ID, 1);
}

TEST_F(GameControllerTest, NextLevelUnlocksAndPlaysTheFollowingLevel) {
  Launch();
  // Held as a reference from the start: the raw pointer is freed with the level.
  eng::Ref<eng::GameObject> first(level()->gameObject());
  gc->NextLevel();
  Frames(1);
  EXPECT_EQ(level()->ID, 2);
  EXPECT_EQ(level()->gameObject()->name(), "Level_2");
  EXPECT_EQ(DataManager::GetHighestLevelUnlocked(), 2);
  EXPECT_EQ(DataManager::CurrentLevel(), 2);
  EXPECT_FALSE(first);  // replaced, not kept

  // Replaying an earlier level does not lower the highest one.
  gc->StartLevel(1);
  gc->NextLevel();
  Frames(1);
  EXPECT_EQ(DataManager::GetHighestLevelUnlocked(), 2);
}

// Level 5 is the last of 5 entries, so there is no level 6 to go to. The controller logs this
// once, plays level 1 and leaves the highest unlocked level at 5 instead of raising it to 6.
TEST_F(GameControllerTest, NextLevelPastTheLastCatalogueLevelPlaysLevelOne) {
  DataManager::SetLevelUnlocked(5);
  DataManager::SetCurrentLevel(5);
  Launch();
  ASSERT_EQ(level()->ID, 5);
  gc->NextLevel();
  Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Info, {"Out of max level ! Please Update !!!", "<color=red>"}), 1);
  EXPECT_EQ(level()->ID, 1);
  EXPECT_EQ(DataManager::CurrentLevel(), 1);
  EXPECT_EQ(DataManager::GetHighestLevelUnlocked(), 5);
}

TEST_F(GameControllerTest, ResetLoadsAFreshCopyOfTheCurrentLevel) {
  DataManager::SetLevelUnlocked(2);
  DataManager::SetCurrentLevel(2);
  Launch();
  BaseLevel* old = level();
  // Leaves a wrong answer on the old copy, so that a count of 0 afterwards can only come from a
  // new one. After the reset, old is only compared and not dereferenced, as its object may be
  // gone.
  old->WrongAnswer();
  gc->ResetLevel();
  Frames(1);
  ASSERT_NE(level(), nullptr);
  EXPECT_NE(level(), old);
  EXPECT_EQ(level()->ID, 2);
  EXPECT_EQ(level()->wrongAmount, 0);
  EXPECT_EQ(level()->gameObject()->name(), "Level_2");
}

// The three rows cover the two ways to be refused: too few hints for the price, and enough hints
// while the state is NONE. Either way nothing is spent, the level stays and no hint event is sent.
TEST_F(GameControllerTest, UseHintWithoutEnoughHintsOrOutsidePlayOpensMoreHints) {
  struct Case {
    const char* what;
    int hints;
    int value;
    ReasonUseHint reason;
    bool paused;
  } cases[] = {
      {"no hint for a suggestion", 0, 1, ReasonUseHint::Suggest, false},
      {"one hint for a skip of two", 1, 2, ReasonUseHint::SkipLevel, false},
      {"enough hints but not playing", 5, 1, ReasonUseHint::Suggest, true},
  };
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // AddHint adds to the balance, so adding the difference sets it exactly, whatever was there:
    // going from the second row to the third, 5 - 1 adds 4.
    DataManager::AddHint(c.hints - DataManager::Hint());
    gc->stateGame = c.paused ? StateGame::NONE : StateGame::PLAYING;
    ClearCalls();
    BaseLevel* before = level();
    gc->UseHint(c.value, c.reason);
    Frames(1);
    EXPECT_EQ(CountCalls("MoreHintPanel.Setup"), 1);
    // This relies on names being matched from the start of a noted call, because
    // "MoreHintPanel.Setup" contains "HintPanel" too.
    EXPECT_EQ(CountCalls("HintPanel"), 0);
    EXPECT_EQ(DataManager::Hint(), c.hints);
    EXPECT_EQ(level(), before);
    // Events are not cleared between rows, so each pass also covers the rows before it.
    EXPECT_FALSE(analytics.HasEvent("hint"));
  }
}

TEST_F(GameControllerTest, UseHintSuggestSpendsOneAndShowsTheHint) {
  DataManager::AddHint(1 - DataManager::Hint());
  Launch();
  ClearCalls();
  gc->UseHint(1, ReasonUseHint::Suggest);
  EXPECT_EQ(DataManager::Hint(), 0);
  EXPECT_EQ(Calls("HintPanel.Setup"), std::vector<std::string>{"HintPanel.Setup The left one"});
  EXPECT_EQ(CountCalls("HomeScene.UpdateUI"), 1);
  EXPECT_TRUE(analytics.HasEvent("hint", {{"level", "1"}, {"reason", "Suggest"}}));
  // Relies on the hint event being the last one sent. A null result means that it carries no such
  // parameter.
  EXPECT_EQ(analytics.events.back().Find("valueUse"), nullptr);
}

// The price is the caller's value: 3 - 2 leaves 1. Skipping unlocks level 2 without marking level
// 1 as passed, and the event names level 1, the one being left, although level 2 is current by the
// time of the check.
TEST_F(GameControllerTest, UseHintSkipLevelSpendsAndMovesOn) {
  DataManager::AddHint(3 - DataManager::Hint());
  Launch();
  gc->UseHint(2, ReasonUseHint::SkipLevel);
  Frames(1);
  EXPECT_EQ(DataManager::Hint(), 1);
  EXPECT_EQ(level()->ID, 2);
  EXPECT_EQ(DataManager::GetHighestLevelUnlocked(), 2);
  EXPECT_FALSE(DataManager::GetLevelPassed(1));
  EXPECT_TRUE(analytics.HasEvent("hint", {{"level", "1"}, {"reason", "SkipLevel"}}));
}

// END_LEVEL allows hints just as PLAYING does, unlike NONE in the refusal cases above. Spending
// one of two leaves 1.
TEST_F(GameControllerTest, HintsCanBeSpentAfterTheLevelEnded) {
  DataManager::AddHint(2 - DataManager::Hint());
  Launch();
  level()->RightAnswer();
  Run(1.1);
  ASSERT_EQ(gc->stateGame, StateGame::END_LEVEL);
  gc->UseHint(1, ReasonUseHint::Suggest);
  EXPECT_EQ(DataManager::Hint(), 1);
}

// Playing level 3 while adding 2 hints keeps the two numbers apart: the event's value is 3, the
// level, and not the amount.
TEST_F(GameControllerTest, AddHintReportsTheCurrentLevelAsTheValue) {
  DataManager::SetLevelUnlocked(3);
  DataManager::SetCurrentLevel(3);
  Launch();
  const int before = DataManager::Hint();
  gc->AddHint(2, Reason::Ads);
  EXPECT_EQ(DataManager::Hint(), before + 2);
  EXPECT_TRUE(analytics.HasEvent("buy_hint", {{"reason", "Ads"}, {"value", "3"}}));
  EXPECT_EQ(log.Count(LogLevel::Info, {"AnalyticsController.LogAddHint() 3 - Ads"}), 1);
}

TEST_F(GameControllerTest, PlayTimerTicksEverySecondAndRestartsOnReset) {
  Launch();
  ClearCalls();
  // Launch took 3 frames; the first tick comes 1 s after the start and shows 0.
  Run(1.0);
  EXPECT_EQ(Calls("HomeScene.SetTimePlayUI"),
            std::vector<std::string>{"HomeScene.SetTimePlayUI 0"});
  // Ticks at 1, 2 and 3 seconds show 0, 1 and 2, so the shown time runs one behind the seconds
  // since the start.
  Run(2.0);
  EXPECT_EQ(Calls("HomeScene.SetTimePlayUI").back(), "HomeScene.SetTimePlayUI 2");
  EXPECT_EQ(gc->timePlay, 2.0f);
  EXPECT_EQ(gc->timeSpan.count(), 2);

  gc->ResetLevel();
  // Clearing after the reset drops the old ticks, so the list below holds only those of the
  // restarted timer. The extra 0.1 s leaves room for the fresh level to start.
  ClearCalls();
  Run(1.1);
  EXPECT_EQ(Calls("HomeScene.SetTimePlayUI"),
            std::vector<std::string>{"HomeScene.SetTimePlayUI 0"});
}

TEST_F(GameControllerTest, CompletionStopsTheTimerAndReportsTimeThenWin) {
  Frames(3);  // the analytics service answers before the level starts
  Launch();
  Run(4.0);
  level()->RightAnswer();
  Run(1.1);
  ASSERT_EQ(gc->stateGame, StateGame::END_LEVEL);
  EXPECT_FALSE(gc->CountTimePlay.active());
  EXPECT_EQ(Calls("CongratulationPanel.Setup"),
            std::vector<std::string>{"CongratulationPanel.Setup Look twice"});

  ASSERT_GE(analytics.events.size(), 2u);
  // Positions are stored as i + 1, so that 0 can mean "not found": an event at index 0 is kept as
  // 1.
  size_t timeAt = 0, winAt = 0;
  for (size_t i = 0; i < analytics.events.size(); ++i) {
    if (analytics.events[i].name == "time_play_level") timeAt = i + 1;
    if (analytics.events[i].name == "end_level") winAt = i + 1;
  }
  ASSERT_GT(timeAt, 0u);
  ASSERT_GT(winAt, timeAt);
  EXPECT_TRUE(analytics.HasEvent("time_play_level", {{"level", "1"}, {"time", "4"}}));
  EXPECT_TRUE(analytics.HasEvent("end_level", {{"level", "1"}, {"win", "1"}}));
  EXPECT_EQ(analytics.userProperties["Highest_Level_Unlocked"], "1");

  // A timer still running would tick about three times in these 3 seconds.
  ClearCalls();
  Run(3.0);
  EXPECT_EQ(CountCalls("HomeScene.SetTimePlayUI"), 0);
}

TEST_F(GameControllerTest, EventsAreDroppedWhileAnalyticsIsUnavailable) {
  // Set before Launch, because start-up is when the service is asked for its status. The answers
  // and the hint below would each have sent something, yet the missing service is logged as an
  // error only once.
  analytics.status = eng::DependencyStatus::UnavailableMissing;
  Launch();
  level()->WrongAnswer();
  level()->RightAnswer();
  Run(1.1);
  gc->AddHint(1, Reason::DailyReward);
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_TRUE(analytics.userProperties.empty());
  EXPECT_FALSE(AnalyticsController::analyticsReady());
  EXPECT_EQ(log.Count(LogLevel::Error, {"UnavailableMissing"}), 1);
}

TEST_F(GameControllerTest, BackgroundWhilePlayingStoresTheLastOpenTime) {
  Launch();
  auto& app = world.Get<eng::Application>();
  // Read after Launch, which writes this time itself.
  const DateTime stored = DataManager::LastTimeOpenGame();

  gc->stateGame = StateGame::NONE;
  app.SetPaused(true);
  app.SetPaused(false);
  EXPECT_EQ(DataManager::LastTimeOpenGame(), stored);

  gc->stateGame = StateGame::PLAYING;
  platform.SetClocks(DateTime::Of(2026, 1, 16, 8, 0, 0));
  // The time is checked before resuming, which shows that going to the background stores it and
  // not the return.
  app.SetPaused(true);
  EXPECT_EQ(DataManager::LastTimeOpenGame(), DateTime::Of(2026, 1, 16, 8, 0, 0));
  app.SetPaused(false);
  // That day's reward is then not offered.
  gc->ShowDailyReward();
  EXPECT_EQ(CountCalls("DailyRewardPanel"), 0);
}

// The first reminder is due at 12:00 and the second at 20:30 by the device clock. At 11:59:30 that
// is 30 s and 8 h 30 min 30 s away. Exactly at noon the first wait is 0, not a day; one second
// later it is 86399 s, noon of the next day. At 21:00 both fall on the next day, 15 h and 23 h 30
// min away.
TEST_F(GameControllerTest, RemindersAreScheduledFromTheDeviceTime) {
  struct Case {
    DateTime at;
    int64_t first, second;
  } cases[] = {
      {DateTime::Of(2026, 1, 15, 11, 59, 30), 30, (8 * 3600 + 30 * 60 + 30)},
      {DateTime::Of(2026, 1, 15, 12, 0, 0), 0, (8 * 3600 + 30 * 60)},
      {DateTime::Of(2026, 1, 15, 12, 0, 1), 86399, (8 * 3600 + 29 * 60 + 59)},
      {DateTime::Of(2026, 1, 15, 21, 0, 0), 15 * 3600, 23 * 3600 + 30 * 60},
  };
  Launch();
  auto* notes = platform.scriptedNotifications();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.ToString());
    platform.scriptedDeviceClock()->Set(c.at);
    gc->SetNotify();
    // Launch has already scheduled reminders and each pass schedules again, so three entries mean
    // that a new call replaces the old ones instead of adding to them.
    ASSERT_EQ(notes->scheduled.size(), 3u);
    EXPECT_EQ(notes->Find(1)->request.delayMs, c.first * 1000);
    EXPECT_EQ(notes->Find(2)->request.delayMs, c.second * 1000);
    EXPECT_EQ(notes->Find(1)->request.repeatMs, 86400000);
    // The third reminder ignores the time of day: it waits a fixed 24 hours unless remote config
    // gives another delay.
    EXPECT_EQ(notes->Find(3)->request.delayMs, 24LL * 3600 * 1000);
    EXPECT_EQ(notes->Find(3)->request.repeatMs, 24LL * 3600 * 1000);
  }
  const eng::NotificationRequest& r = notes->Find(2)->request;
  EXPECT_EQ(r.title, "Quorvel IQ Challenge: Can you pass it ?");
  EXPECT_EQ(r.color[1], 68);
  EXPECT_EQ(r.channel, "default");
}

TEST_F(GameControllerTest, ReminderTextsNameTheCurrentLevelAndFollowTheRemoteDelay) {
  DataManager::SetLevelUnlocked(4);
  DataManager::SetCurrentLevel(4);
  Launch();
  gc->keyLocalize = {"s_notify_1"};
  // The value is in hours: 0.5 becomes 30 minutes, or 1800000 ms, for both the first delay and the
  // repeat. It has to be served before SetNotify, which reads it while scheduling.
  platform.scriptedRemoteConfig()->ServeActive("config_push_noti_offline", "0.5");
  gc->SetNotify();
  auto* notes = platform.scriptedNotifications();
  EXPECT_EQ(notes->Find(1)->request.text, "Level 4 waits");
  EXPECT_EQ(notes->Find(3)->request.delayMs, 30 * 60 * 1000);
  EXPECT_EQ(notes->Find(3)->request.repeatMs, 30 * 60 * 1000);
}

TEST_F(GameControllerTest, TutorialAndSuggestionPointTheHudHand) {
  Launch();
  // Launch notes calls of its own, and the comparison below takes the whole list in order.
  ClearCalls();
  gc->ShowTutorial(level()->gameObject()->Find("RightAnswer"));
  gc->ShowSuggestHint();
  EXPECT_EQ(gamelinks::NotedCalls(),
            (std::vector<std::string>{"HomeScene.ShowHand RightAnswer", "HomeScene.SuggestHint"}));
}

TEST_F(GameControllerTest, ASecondControllerStaysUnused) {
  Launch();
  eng::GameObject* other = world.CreateObject("Other");
  other->AddComponent<DataContains>();
  GameController* second = other->AddComponent<GameController>();
  // Lets the second controller's start-up run, so that its refusal is really reached. The first
  // stays the instance, and the second gets no level.
  Frames(2);
  EXPECT_EQ(GameController::Instance(), gc);
  EXPECT_FALSE(second->kept());
  EXPECT_EQ(second->currentLevel.get(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, {"a second controller"}), 1);
}

TEST_F(GameControllerTest, BackgroundChoiceIsStoredAsIs) {
  Launch();
  // The getter and the stored key are both checked, because a choice held only in memory would be
  // lost at the next start.
  gc->SetIndexBG(3);
  EXPECT_EQ(gc->indexBG(), 3);
  EXPECT_EQ(store.GetInt("BG_USED", -1), 3);
}

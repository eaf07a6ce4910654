/*
 * Checks the saved player state that DataManager's static calls read and write: hints, levels, the
 * daily reward, flags and date-times. The calls take no store argument; they work on the world
 * whose Scope is open, through the PreferenceStore set in that world's singleton slot. Tests write
 * through one side and check the other, so both the values and the exact stored text are fixed.
 * Defaults come from the code, from remote config once it has been initialised, or from the
 * scripted secure clock. The store must be in its slot before the first DataManager call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "services/RemoteConfigController.h"
#include "tests/unit/TestSupport.h"

using eng::DateTime;
using eng::DateTimeKind;
using eng::LogLevel;
using eng::World;
using qvtest::LogCapture;
using qvtest::ScratchDir;

namespace {

// A world with its own store file and the scripted platform (clocks at 2026-01-15 10:00:00).
struct DataManagerTest : ::testing::Test {
  // Declaration order matters from here on: the store opens a file inside dir, scope needs world,
  // and the platform is installed into that world. Destruction runs in reverse, so the world goes
  // before the store, and the store before its folder.
  ScratchDir dir;
  eng::PreferenceStore store{dir.File("prefs.db")};
  LogCapture log;
  World world;
  World::Scope scope{world};
  eng::Platform& platform = eng::Platform::Install(world, eng::Platform::Scripted());
  int hintChanges = 0;

  // Puts the store in the world's slot before a test body runs and counts HINT_CHANGE events, so
  // tests can check that a call posted the event as well as what it stored.
  void SetUp() override {
    world.Singleton<eng::PreferenceStore>() = &store;
    EventDispatcher::Instance()->RegisterListener(EventID::HINT_CHANGE,
                                                  EventCallback([this] { ++hintChanges; }));
  }
  // The slot holds a plain pointer to a fixture member, so it is emptied before the members are
  // destroyed.
  void TearDown() override { world.Singleton<eng::PreferenceStore>() = nullptr; }
  // The culture date-time getters count their defaults back from this same clock, so tests can
  // compare with it exactly.
  DateTime Now() { return platform.secureClock->Now(); }
};

}  // namespace

// Reading must not create keys here, or a later change of a default could not reach players who
// have merely opened the game. The tick date-times behave differently: their first read does
// write.
TEST_F(DataManagerTest, FreshInstallAnswersDefaultsWithoutWriting) {
  EXPECT_EQ(DataManager::Hint(), 2);
  EXPECT_EQ(DataManager::CurrentLevel(), 1);
  EXPECT_EQ(DataManager::GetHighestLevelUnlocked(), 1);
  EXPECT_TRUE(DataManager::GetLevelUnlocked(1));
  EXPECT_FALSE(DataManager::GetLevelUnlocked(2));
  EXPECT_FALSE(DataManager::GetLevelPassed(1));
  EXPECT_EQ(DataManager::DailyRewardID(), -1);
  EXPECT_TRUE(DataManager::CanClaimDailyRewardToday());
  EXPECT_TRUE(DataManager::FirstTimePlayGame());
  EXPECT_TRUE(DataManager::OnVibration());
  EXPECT_FALSE(DataManager::SuggestedHint());
  EXPECT_FALSE(DataManager::IsRated_5_Star());
  EXPECT_EQ(DataManager::RememberCurrentVersion(), 0);
  EXPECT_EQ(DataManager::NewestVersionInStoreCache(), 0);
  EXPECT_FALSE(DataManager::IsDontShowAgain_PopupUpdate());
  EXPECT_FLOAT_EQ(DataManager::TimeDelayShowRewardLucky(), 3.5f);
  EXPECT_EQ(DataManager::TimeDelayShareAddHint(), 86400);
  for (const char* key :
       {"HINT", "CURRENT_LEVEL", "HIGHEST_LEVEL_UNLOCKED", "LEVEL_PASSED_1", "DAILY_REWARD_ID",
        "CAN_CLAIM_DAILY_REWARD", "frist_time_play_game", "ONOFF_VIBRATION", "SUGGESTED_HINT",
        "rated_5_star", "Remember_Current_Version", "newest_version_in_store",
        "IsDontShowAgain_PopupUpdate"})
    EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_EQ(hintChanges, 0);
}

// While HINT is absent the count comes from remote config, and from the built-in 2 when the served
// text is not a number. The first change stores a count, which wins from then on.
TEST_F(DataManagerTest, HintFollowsTheRemoteDefaultUntilFirstChange) {
  auto* remote = platform.scriptedRemoteConfig();
  RemoteConfigController::RemoteConfigInit({});  // served values count once it has started
  remote->ServeActive("default_hint", "abc");    // does not parse: the call default
  EXPECT_EQ(DataManager::Hint(), 2);
  remote->ServeActive("default_hint", "-7");  // clamped like any hint count
  EXPECT_EQ(DataManager::Hint(), 0);
  remote->ServeActive("default_hint", "5");
  EXPECT_EQ(DataManager::Hint(), 5);
  // Adds 1 to the served 5 and stores 6, so the 9 served next no longer has any effect.
  DataManager::AddHint(1);
  remote->ServeActive("default_hint", "9");
  EXPECT_EQ(DataManager::Hint(), 6);
  EXPECT_EQ(store.GetAsText("HINT"), "6");
}

// The sum is held between 0 and INT_MAX. INT_MAX - 1 plus 5 does not fit in an int and must stop
// at INT_MAX instead of wrapping to a negative; 1 plus INT_MIN ends at 0.
TEST_F(DataManagerTest, AddHintClampsAndAlwaysPostsHintChange) {
  struct Case {
    int stored;
    int value;
    int expected;
  };
  const Case cases[] = {
      {3, -5, 0},
      {3, -3, 0},
      {3, 2, 5},
      {0, 0, 0},
      {INT_MAX - 1, 5, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX},
      {1, INT_MIN, 0},
      {0, -1, 0},
  };
  for (const Case& c : cases) {
    store.SetInt("HINT", c.stored);
    // Reset for each row, so the check below sees exactly one event per call, also where the count
    // does not change, as in 0 + 0.
    hintChanges = 0;
    DataManager::AddHint(c.value);
    EXPECT_EQ(DataManager::Hint(), c.expected) << c.stored << " + " << c.value;
    EXPECT_EQ(hintChanges, 1) << c.stored << " + " << c.value;
  }
}

TEST_F(DataManagerTest, AddHintOnAFreshInstallStartsFromTheDefault) {
  DataManager::AddHint(-1);
  // The default 2 less 1 gives 1. The fallback -99 would show up if AddHint had left the key
  // unwritten.
  EXPECT_EQ(store.GetInt("HINT", -99), 1);
  EXPECT_EQ(hintChanges, 1);
}

TEST_F(DataManagerTest, LevelUnlockAndPassKeys) {
  // One number, the highest unlocked level, answers for all levels: with 2 stored, level 2 is open
  // and level 3 is not.
  DataManager::SetLevelUnlocked(2);
  EXPECT_TRUE(DataManager::GetLevelUnlocked(2));
  EXPECT_FALSE(DataManager::GetLevelUnlocked(3));
  DataManager::SetLevelUnlocked(1);  // no comparison with what is stored
  EXPECT_EQ(DataManager::GetHighestLevelUnlocked(), 1);

  // Passed marks have a key per level, so passing 12 says nothing about level 1.
  DataManager::SetLevelPassed(12, true);
  EXPECT_EQ(store.GetAsText("LEVEL_PASSED_12"), "1");
  EXPECT_TRUE(DataManager::GetLevelPassed(12));
  EXPECT_FALSE(DataManager::GetLevelPassed(1));
  DataManager::SetLevelPassed(12, false);
  EXPECT_EQ(store.GetAsText("LEVEL_PASSED_12"), "0");

  DataManager::SetCurrentLevel(40);
  EXPECT_EQ(DataManager::CurrentLevel(), 40);
}

// The value already stored decides the wrap, not the new one. Once it is 6 or more, whatever is
// set becomes -1: 6 then 7, 6 then 0 and 9 then 3 all give -1, while 5 then 6 keeps 6. Below that
// the new id is stored as given, even if it skips days, as -1 then 3 does.
TEST_F(DataManagerTest, DailyRewardIdWrapsAfterTheSeventhDay) {
  struct Case {
    int stored;  // -2: key absent
    int set;
    int expected;
  };
  const Case cases[] = {
      {-2, 0, 0}, {-1, 0, 0}, {0, 1, 1}, {5, 6, 6}, {6, 7, -1}, {6, 0, -1}, {9, 3, -1}, {-1, 3, 3},
  };
  for (const Case& c : cases) {
    // The rows share one store, so an absent key has to be made by deleting it.
    if (c.stored == -2)
      store.DeleteKey("DAILY_REWARD_ID");
    else
      store.SetInt("DAILY_REWARD_ID", c.stored);
    DataManager::SetDailyRewardID(c.set);
    EXPECT_EQ(DataManager::DailyRewardID(), c.expected) << c.stored << " <- " << c.set;
  }
}

TEST_F(DataManagerTest, BooleansAreOneAndZeroAndClaimIsInverted) {
  // The key holds the opposite of the method's argument: 1 means the reward has been claimed. An
  // absent key therefore reads as claimable.
  DataManager::SetCanClaimDailyRewardToday(false);
  EXPECT_EQ(store.GetAsText("CAN_CLAIM_DAILY_REWARD"), "1");
  EXPECT_FALSE(DataManager::CanClaimDailyRewardToday());
  DataManager::SetCanClaimDailyRewardToday(true);
  EXPECT_EQ(store.GetAsText("CAN_CLAIM_DAILY_REWARD"), "0");
  EXPECT_TRUE(DataManager::CanClaimDailyRewardToday());

  DataManager::SetOnVibration(false);
  EXPECT_EQ(store.GetAsText("ONOFF_VIBRATION"), "0");
  DataManager::SetFirstTimePlayGame(false);
  EXPECT_EQ(store.GetAsText("frist_time_play_game"), "0");
  DataManager::SetIsRated_5_Star(true);
  EXPECT_EQ(store.GetAsText("rated_5_star"), "1");
  DataManager::SetSuggestedHint(true);
  EXPECT_TRUE(DataManager::SuggestedHint());

  // Only 1 reads as true.
  store.SetInt("ONOFF_VIBRATION", 2);
  EXPECT_FALSE(DataManager::OnVibration());
  store.SetInt("SUGGESTED_HINT", -1);
  EXPECT_FALSE(DataManager::SuggestedHint());
}

// A value of another type counts as absent and is not converted. The float rows would expose a
// conversion: 0.0 would switch vibration off and 1.0 would mark the reward as claimed, yet both
// getters still answer true.
TEST_F(DataManagerTest, WrongTypedStoredValuesAnswerDefaults) {
  store.SetString("HINT", "lots");
  store.SetString("CURRENT_LEVEL", "five");
  store.SetFloat("ONOFF_VIBRATION", 0.0f);
  store.SetString("DAILY_REWARD_ID", "x");
  store.SetFloat("CAN_CLAIM_DAILY_REWARD", 1.0f);
  store.SetInt("LAST_TIME_OPEN_GAME", 12);
  store.SetString("TIME_INSTALL_GAME", "yesterday");
  store.SetInt("TIME_LAST_SHARE_ADD_HINT", 3);
  store.SetString("TIME_OPEN_REWARDLUCKY", "31/12/2025 23:00:00");

  EXPECT_EQ(DataManager::Hint(), 2);
  EXPECT_EQ(DataManager::CurrentLevel(), 1);
  EXPECT_TRUE(DataManager::OnVibration());
  EXPECT_EQ(DataManager::DailyRewardID(), -1);
  EXPECT_TRUE(DataManager::CanClaimDailyRewardToday());
  // The fallback depends on the kind of key: tick date-times fall back to the epoch, culture
  // date-times to one day before the clock.
  EXPECT_EQ(DataManager::LastTimeOpenGame(), DateTime::UnixEpochUtc());
  EXPECT_EQ(DataManager::TimeInstallGame(), DateTime::UnixEpochUtc());
  EXPECT_EQ(DataManager::TimeLastShareAddHint(), Now().AddDays(-1));
  EXPECT_EQ(DataManager::TimeOpenRewardLucky(), Now().AddDays(-1));
  // The bad texts stay for inspection; each unreadable date-time key is reported once.
  EXPECT_EQ(store.GetAsText("TIME_INSTALL_GAME"), "yesterday");
  // A second read of the same bad text; the count of 1 below shows that the warning is not
  // repeated.
  DataManager::TimeInstallGame();
  EXPECT_EQ(log.Count(LogLevel::Warning, {"\"TIME_INSTALL_GAME\"", "yesterday"}), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, {"\"TIME_OPEN_REWARDLUCKY\"", "31/12/2025"}), 1);
}

TEST_F(DataManagerTest, TickDateTimeFirstReadCreatesTheEpoch) {
  // Unlike the other getters, this read stores its default, so the key exists afterwards. The
  // stored number has to carry the kind as well as the ticks, since Utc comes back from it.
  DateTime t = DataManager::LastTimeOpenGame();
  EXPECT_EQ(t, DateTime::UnixEpochUtc());
  EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(store.GetAsText("LAST_TIME_OPEN_GAME"), "5233041986427387904");
  EXPECT_EQ(DataManager::TimeInstallGame(), DateTime::UnixEpochUtc());
  EXPECT_EQ(store.GetAsText("TIME_INSTALL_GAME"), "5233041986427387904");
}

TEST_F(DataManagerTest, TickDateTimesRoundTripEveryKind) {
  // The offset stays at three hours through the loop, so the local value comes back with the same
  // ticks.
  platform.scriptedDeviceClock()->SetUtcOffset(3 * 3600);
  const DateTime values[] = {
      DateTime::Of(2026, 1, 15, 10, 0, 0, DateTimeKind::Local).AddTicks(1234567),
      DateTime::Of(2025, 12, 31, 23, 59, 59, DateTimeKind::Utc),
      DateTime::Of(2020, 2, 29, 6, 30, 0, DateTimeKind::Unspecified),
  };
  for (const DateTime& v : values) {
    DataManager::SetLastTimeOpenGame(v);
    DateTime back = DataManager::LastTimeOpenGame();
    EXPECT_EQ(back.Ticks(), v.Ticks()) << v.ToString();  // fractions survive
    EXPECT_EQ(back.Kind(), v.Kind()) << v.ToString();
  }
  // A local time is kept as its UTC instant and read back in the offset now in force.
  DataManager::SetTimeInstallGame(DateTime::Of(2026, 1, 15, 10, 0, 0, DateTimeKind::Local));
  platform.scriptedDeviceClock()->SetUtcOffset(1 * 3600);
  // 10:00 at three hours ahead is 07:00 UTC, which reads as 08:00 at one hour ahead.
  EXPECT_EQ(DataManager::TimeInstallGame(), DateTime::Of(2026, 1, 15, 8, 0, 0));
}

TEST_F(DataManagerTest, CultureDateTimesDefaultToADayBeforeTheClock) {
  using Getter = DateTime (*)();
  const Getter getters[] = {&DataManager::TimeLastRandomMaxHint, &DataManager::TimeOpenRewardLucky,
                            &DataManager::TimeLastShareAddHint,
                            &DataManager::LastTimeShowPopupUpdate};
  for (Getter get : getters) EXPECT_EQ(get(), DateTime::Of(2026, 1, 14, 10, 0, 0));
  platform.scriptedSecureClock()->Advance(90);
  // The default moved on by the same 90 seconds, so it is worked out at each read and not fixed by
  // the first one.
  for (Getter get : getters) EXPECT_EQ(get(), DateTime::Of(2026, 1, 14, 10, 1, 30));
  for (const char* key : {"TIME_LAST_RANDOM_MAX_HINT", "TIME_OPEN_REWARDLUCKY",
                          "TIME_LAST_SHARE_ADD_HINT", "TIME_LAST_SHOW_POPUP_UPDATE"})
    EXPECT_FALSE(store.HasKey(key)) << key;

  // So the share-for-hint offer with its default delay is available at once.
  EXPECT_GE(DateTime::WholeSecondsBetween(DataManager::TimeLastShareAddHint(), Now()),
            DataManager::TimeDelayShareAddHint());
}

TEST_F(DataManagerTest, CultureDateTimesRoundTripToTheSecond) {
  using Setter = void (*)(DateTime);
  using Getter = DateTime (*)();
  struct Case {
    const char* key;
    Setter set;
    Getter get;
  };
  const Case cases[] = {
      {"TIME_LAST_RANDOM_MAX_HINT", &DataManager::SetTimeLastRandomMaxHint,
       &DataManager::TimeLastRandomMaxHint},
      {"TIME_OPEN_REWARDLUCKY", &DataManager::SetTimeOpenRewardLucky,
       &DataManager::TimeOpenRewardLucky},
      {"TIME_LAST_SHARE_ADD_HINT", &DataManager::SetTimeLastShareAddHint,
       &DataManager::TimeLastShareAddHint},
      {"TIME_LAST_SHOW_POPUP_UPDATE", &DataManager::SetLastTimeShowPopupUpdate,
       &DataManager::LastTimeShowPopupUpdate},
  };
  // One tick short of a full second, so rounding would give 15:04:06 where cutting off gives
  // 15:04:05. The midnight value tests hour 0, which a 12-hour clock writes as 12 AM.
  const DateTime afternoon = DateTime::Of(2026, 3, 7, 15, 4, 5).AddTicks(9'999'999);
  const DateTime midnight = DateTime::Of(2026, 12, 31, 0, 0, 0);
  for (const Case& c : cases) {
    c.set(afternoon);
    // Month first, no leading zeros on month, day or hour, and a 12-hour clock. Saved files hold
    // this text, so a change of format would make them unreadable.
    EXPECT_EQ(store.GetAsText(c.key), "3/7/2026 3:04:05 PM");
    EXPECT_EQ(c.get(), DateTime::Of(2026, 3, 7, 15, 4, 5)) << c.key;  // the fraction goes
    c.set(midnight);
    EXPECT_EQ(c.get(), midnight) << c.key;
  }
}

// The player's choice holds for the newest version known when it was made. Asking about 4 or 3
// with 4 cached keeps it; asking about 5 clears the flag and caches 5, so the question itself
// writes to the store.
TEST_F(DataManagerTest, NewerStoreVersionClearsDontShowAgain) {
  DataManager::SetNewestVersionInStoreCache(4);
  DataManager::SetIsDontShowAgain_PopupUpdate(true);
  EXPECT_TRUE(DataManager::IsDontShowAgainPopupUpdate(4));
  EXPECT_TRUE(DataManager::IsDontShowAgainPopupUpdate(3));

  EXPECT_FALSE(DataManager::IsDontShowAgainPopupUpdate(5));
  EXPECT_FALSE(DataManager::IsDontShowAgain_PopupUpdate());
  EXPECT_EQ(DataManager::NewestVersionInStoreCache(), 5);
  // 5 is no longer newer than the cached version, but the flag stays cleared until the player sets
  // it again.
  EXPECT_FALSE(DataManager::IsDontShowAgainPopupUpdate(5));

  DataManager::SetIsDontShowAgain_PopupUpdate(true);
  EXPECT_TRUE(DataManager::IsDontShowAgainPopupUpdate(5));
}

TEST_F(DataManagerTest, RemoteTimingValues) {
  auto* remote = platform.scriptedRemoteConfig();
  RemoteConfigController::RemoteConfigInit({});  // served values count once it has started
  remote->ServeActive("delay_show_reward_end_game", "1.25");
  remote->ServeActive("time_delay_share_add_hint", "3600");
  EXPECT_FLOAT_EQ(DataManager::TimeDelayShowRewardLucky(), 1.25f);
  EXPECT_EQ(DataManager::TimeDelayShareAddHint(), 3600);
  remote->ServeActive("time_delay_share_add_hint", "soon");
  // An unreadable value gives the built-in default and not the 3600 served before it.
  EXPECT_EQ(DataManager::TimeDelayShareAddHint(), 86400);
}

TEST(DataManagerWorldsTest, EachWorldReadsItsOwnStore) {
  ScratchDir dir;
  LogCapture log;
  // Declared before the worlds, so both stores outlive the worlds that point to them.
  eng::PreferenceStore storeA(dir.File("a.db")), storeB(dir.File("b.db"));
  World a, b;
  a.Singleton<eng::PreferenceStore>() = &storeA;
  b.Singleton<eng::PreferenceStore>() = &storeB;
  {
    // The open Scope selects the world, and with it the store, that the static calls below use. It
    // closes with the block, before b's scope opens.
    World::Scope s(a);
    DataManager::AddHint(10);
  }
  World::Scope s(b);
  EXPECT_EQ(DataManager::Hint(), 2);
  // The default 2 plus 10, written to a's file; b still answers the default because its store was
  // not touched.
  EXPECT_EQ(storeA.GetInt("HINT"), 12);
  a.Singleton<eng::PreferenceStore>() = nullptr;
  b.Singleton<eng::PreferenceStore>() = nullptr;
}

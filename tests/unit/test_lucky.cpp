// The lucky box and the in-level gift token on the real main scene: the free box at level 5, the
// end-of-level interval, the video's amounts, the token's timing and its one excluded question.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"
#include "shell/RewardLuckyBox.h"
#include "shell/RewardLuckyGame.h"
#include "shell/RewardReceivedBox.h"
#include "shell/SceneFlow.h"
#include "tests/unit/MainSceneFixture.h"

using namespace eng;

namespace {

// Each test calls Start first: it fills gc_ and token_, which are null until then, while SetUp
// already provides platform_.
class LuckyTest : public qvtest::MainScene {
 protected:
  void SetUp() override {
    MainScene::SetUp();
    platform_ = &Platform::Get();
    platform_->scriptedAds()->appOpenMode = AppOpenMode::Missing;
  }

  // Progress is written before Boot so that the scene comes up with it. The current level is
  // capped at 15: 10 stays 10, 20 would become 15. A failed ASSERT here leaves only this helper,
  // not the calling test.
  void Start(int highest = 1) {
    DataManager::SetFirstTimePlayGame(false);
    DataManager::SetLastTimeOpenGame(platform_->secureClock->Now());  // no calendar today
    DataManager::SetLevelUnlocked(highest);
    DataManager::SetCurrentLevel(highest < 15 ? highest : 15);
    Boot();
    Frames(2);
    gc_ = GameController::Instance();
    ASSERT_NE(gc_, nullptr);
    token_ = world_->FindObjectOfType<RewardLuckyGame>(true);
    ASSERT_NE(token_, nullptr);
  }
  bool Open(const std::string& name) { return PopupOpen(name); }
  RewardLuckyBox* Box() { return world_->FindObjectOfType<RewardLuckyBox>(true); }
  bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
  // Looks at the token's visible object, not its component, so token_ stays usable while the token
  // is hidden.
  bool TokenShown() { return token_->rewardObj->activeInHierarchy(); }
  void Remote(const char* key, const char* value) {
    platform_->scriptedRemoteConfig()->ServeActive(key, value);
  }
  // Completes the current level as its right answer would.
  void Complete() {
    gc_->currentLevel->CompleteLevel();
    Frames(2);
  }
  DateTime Now() { return platform_->secureClock->Now(); }

  Platform* platform_ = nullptr;
  GameController* gc_ = nullptr;
  RewardLuckyGame* token_ = nullptr;
};

// The fixed seed makes the counts repeat from run to run. Chance 99 means 100 in 100, so all 1000
// draws give the first entry; -1 means none; 0 means 1 in 100, about 10 draws, hence 2 to 25; 49
// means half, about 500, hence 440 to 560.
TEST(RewardLuckyDataTest, TheFirstEntryComesWithItsChancePlusOneInAHundred) {
  World world;
  World::Scope scope(world);
  world.Get<Random>().Seed(7);
  struct Case {
    int chance;
    int minFirst, maxFirst;  // of 1000 draws
  } cases[] = {{99, 1000, 1000}, {-1, 0, 0}, {0, 2, 25}, {49, 440, 560}};
  for (const Case& c : cases) {
    RewardLuckyData data;
    data.lsItem = {{false, c.chance}, {true, 0}};
    int first = 0;
    // Only the first entry has isWatchVideo false, so the negation adds one for each draw of it.
    for (int i = 0; i < 1000; ++i) first += !data.GetItem().isWatchVideo;
    EXPECT_GE(first, c.minFirst) << c.chance;
    EXPECT_LE(first, c.maxFirst) << c.chance;
  }
  // With a single entry there is nothing to draw between: that entry comes back and one error is
  // logged.
  qvtest::LogCapture log;
  RewardLuckyData one;
  one.lsItem = {{true, 50}};
  EXPECT_TRUE(one.GetItem().isWatchVideo);
  EXPECT_EQ(log.Count(LogLevel::Error, {"lsItem needs two entries"}), 1);
}

TEST_F(LuckyTest, ReachingLevelFiveOpensTheFreeBoxOfOneHint) {
  Start(5);
  const int before = DataManager::Hint();
  Complete();
  ASSERT_TRUE(Open("RewardLuckyBox"));
  RewardLuckyBox* box = Box();
  EXPECT_TRUE(Shown(box->btnClaim));
  EXPECT_FALSE(Shown(box->btnWatchVideo));
  EXPECT_FALSE(box->hintRandomObj->activeSelf());
  // Opening the box stamps the time that later boxes measure their wait from; the second of
  // tolerance covers the frames run since.
  EXPECT_NEAR(DateTime::SecondsBetween(DataManager::TimeOpenRewardLucky(), Now()), 0, 1);
  box->btnClaim->Press();
  Seconds(1);
  EXPECT_EQ(DataManager::Hint(), before + 1);
  EXPECT_FALSE(Open("RewardLuckyBox"));
  EXPECT_TRUE(Open("RewardReceivedBox"));
}

// The wait must be exceeded, not just met: 210 s keeps the box shut and 211 s opens it.
TEST_F(LuckyTest, LaterBoxesWaitThreeAndAHalfMinutes) {
  struct Case {
    int secondsAgo;
    bool opens;
  } cases[] = {{200, false}, {210, false}, {211, true}, {86400, true}};
  Start(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsAgo);
    gc_->StartLevel(10);
    Frames(1);
    // Set after the level has started and just before it is completed, so the frames in between do
    // not add to the wait under test.
    DataManager::SetTimeOpenRewardLucky(Now().AddSeconds(-c.secondsAgo));
    Complete();
    EXPECT_EQ(Open("RewardLuckyBox"), c.opens);
    if (!c.opens) continue;
    RewardLuckyBox* box = Box();
    EXPECT_TRUE(box->hintRandomObj->activeSelf());
    // Two unequal bools mean exactly one of the buttons is showing, whichever the draw picked.
    EXPECT_NE(Shown(box->btnClaim), Shown(box->btnWatchVideo));
    EXPECT_EQ(box->luckyPosition, RewardLuckyBox::LuckyPosition::EndGame);
    EXPECT_NEAR(DateTime::SecondsBetween(DataManager::TimeOpenRewardLucky(), Now()), 0, 1);
    // Without closing it, the 211 s box would still be open in the 86400 s round and its check
    // would pass for the wrong reason.
    box->CloseCurrentBox();
    Seconds(1);
  }
}

TEST_F(LuckyTest, TheFirstVideoOfADayPaysThreeThenTheRemoteSplitDecides) {
  Start(10);
  // The order of the rows matters. The first has the settings of the third, which pay 2, yet gets
  // 3 because the day's maximum is still unspent; the rows after it rely on that maximum being
  // used up. The last row pays 1 since -1 rules out 2 as well.
  struct Case {
    const char* percent3;
    const char* percent2;
    int amount;
  } cases[] = {{"0", "99", 3},  // the first of the day, whatever the draw
               {"100", "0", 3},
               {"0", "99", 2},
               {"0", "-1", 1}};
  int calls = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.percent3) + " " + c.percent2);
    Remote("percent_3_lucky_box", c.percent3);
    Remote("percent_2_lucky_box", c.percent2);
    RewardLuckyBox* box = RewardLuckyBox::Setup();
    box->ShowRewardNotEndGame([&calls] { ++calls; });
    Frames(1);
    const int before = DataManager::Hint();
    box->OnClickWatchVideo();
    Seconds(1);
    EXPECT_EQ(DataManager::Hint(), before + c.amount);
    EXPECT_FALSE(Open("RewardLuckyBox"));
    // Closes whatever the payout opened, so the next round starts without popups.
    for (BackObj* b : BaseScenes::openPopups(*world_)) b->DoOff();
    Seconds(1);
  }
  EXPECT_EQ(calls, 4);
  // Four rounds of about 2 s each have passed since the first video stamped this time, so a
  // tolerance of 10 s is needed.
  EXPECT_NEAR(DateTime::SecondsBetween(DataManager::TimeLastRandomMaxHint(), Now()), 0, 10);
  EXPECT_EQ(log_.Count(LogLevel::Info, {"Claim watch ad"}), 4);
  EXPECT_TRUE(platform_->scriptedAnalytics()->HasEvent("watch_video_game",
                                                       {{"actionWatch", "LuckyReward_InGame"}}));
  // A day later the maximum comes again.
  platform_->SetClocks(Now().AddSeconds(86400));
  // percent_3 is still "0" from the last row, so the split alone would pay 1; a payout of 3 can
  // only be the new day's maximum.
  Remote("percent_2_lucky_box", "-1");
  RewardLuckyBox::Setup()->Show();
  Frames(1);
  const int before = DataManager::Hint();
  Box()->OnClickWatchVideo();
  Seconds(1);
  EXPECT_EQ(DataManager::Hint(), before + 3);
}

TEST_F(LuckyTest, NoVideoKeepsTheBoxOpenAndGivesNothing) {
  Start(10);
  platform_->scriptedAds()->videoMode = VideoMode::Missing;
  RewardLuckyBox::Setup()->Show();
  Frames(1);
  const int before = DataManager::Hint();
  Box()->OnClickWatchVideo();
  Seconds(1);
  EXPECT_TRUE(Open("RewardLuckyBox"));
  EXPECT_EQ(DataManager::Hint(), before);
}

TEST_F(LuckyTest, TheTokenComesThreeAndAHalfSecondsIntoALevel) {
  Start(8);
  gc_->StartLevel(8);
  // 3.4 s and then 0.2 s more bracket the moment the token is due.
  Seconds(3.4f);
  EXPECT_FALSE(TokenShown());
  Seconds(0.2f);
  ASSERT_TRUE(TokenShown());
  Seconds(2.2f);  // slid in, and the hand has moved on
  EXPECT_NEAR(token_->rewardObj->transform().anchoredPosition().x, 290, 0.5);
  EXPECT_NEAR(token_->handObj->transform().anchoredPosition().x, 400, 0.5);

  // Tapped, the box offers its reward; closed without a claim, the token stays.
  token_->rewardBtn->Press();
  Frames(1);
  ASSERT_TRUE(Open("RewardLuckyBox"));
  EXPECT_EQ(Box()->luckyPosition, RewardLuckyBox::LuckyPosition::InGame);
  Box()->CloseCurrentBox();
  Seconds(1);
  EXPECT_TRUE(TokenShown());

  // Claimed, it goes and its time is kept.
  token_->rewardBtn->Press();
  Frames(1);
  Box()->OnClickClaim();
  Seconds(1);
  EXPECT_FALSE(TokenShown());
  EXPECT_FALSE(store_->GetString(RewardLuckyGame::LAST_TIME_REWARDED).empty());
}

// Here the limit itself is enough: 210 s shows the token, whereas the end-of-level box needs more
// than 210.
TEST_F(LuckyTest, TheTokenWaitsTwoHundredTenSecondsAfterAClaim) {
  struct Case {
    int secondsAgo;
    bool shows;
  } cases[] = {{209, false}, {210, true}, {3600, true}};
  Start(9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsAgo);
    store_->SetString(RewardLuckyGame::LAST_TIME_REWARDED,
                      Now().AddSeconds(-c.secondsAgo).ToCultureString());
    // The wait is judged as the level starts, not when the token is due: 209 s ago would have
    // grown past 210 during the 4 s below, yet the token must stay away.
    gc_->StartLevel(9);
    Seconds(4);
    EXPECT_EQ(TokenShown(), c.shows);
  }
}

// The remote configuration's registered default lets the token in from level 4.
TEST_F(LuckyTest, TheTokenNeedsItsLevelAndNeverComesToQuestion88) {
  // Level 3 is below the default, so nothing comes until the remote value is lowered to 2.
  Start(3);
  gc_->StartLevel(3);
  Seconds(4);
  EXPECT_FALSE(TokenShown());
  Remote("level_show_reward_in_level", "2");
  gc_->StartLevel(3);
  Seconds(4);
  EXPECT_TRUE(TokenShown());

  DataManager::SetLevelUnlocked(12);
  gc_->StartLevel(12);
  gc_->currentLevel->IDQuestion = 88;
  // StartLevel has already set the token up for the level's real question, so it is set up again
  // after the ID changes. That must also drop the countdown already begun, or the token would
  // appear within the 10 s.
  token_->InitState();
  Seconds(10);
  EXPECT_FALSE(TokenShown());
}

TEST_F(LuckyTest, ANewLevelBeforeTheTokenCancelsIt) {
  Start(10);
  gc_->StartLevel(10);
  Seconds(2);
  // Left at 2 s; the 3 s that follow pass the moment the token would have come.
  token_->LeaveLevel();
  Seconds(3);
  EXPECT_FALSE(TokenShown());
  gc_->StartLevel(10);
  Seconds(2);
  gc_->StartLevel(9);  // its own 3.5 s start again
  // 4 s after level 10 began but only 2 s into level 9: a countdown left over from level 10 would
  // show the token here.
  Seconds(2);
  EXPECT_FALSE(TokenShown());
  Seconds(1.6f);
  EXPECT_TRUE(TokenShown());
}

}  // namespace

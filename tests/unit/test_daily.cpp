// The seven-day calendar on the real main scene: which cells are claimable, the claims (now, by
// video, by closing), the guard against a second claim, and the day index over a week and more.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"
#include "shell/DailyRewardPanel.h"
#include "shell/RewardReceivedBox.h"
#include "shell/SceneFlow.h"
#include "shell/TimeManager.h"
#include "tests/unit/MainSceneFixture.h"

using namespace eng;

namespace {

// Indexed by the stored day, which counts from 0: "Day 3" is index 2 and gives 2. The values must
// stay in step with the file.
const int kAmounts[7] = {1, 1, 2, 2, 3, 3, 5};  // Config/GameConfig.json

class DailyRewardTest : public qvtest::MainScene {
 protected:
  void SetUp() override {
    MainScene::SetUp();
    platform_ = &Platform::Get();
    // Set before a test boots the scene, so no app-open ad is on offer during the start.
    platform_->scriptedAds()->appOpenMode = AppOpenMode::Missing;
  }

  // A player who has started before, last on `lastOpen`, with this calendar state.
  void Returning(DateTime lastOpen, int dailyId, bool canClaim) {
    // Call this before Start(), because booting reads this state and moves the day on. With a last
    // opening on 14 January, a stored index of 1 is 2 once the scene is up.
    DataManager::SetFirstTimePlayGame(false);
    DataManager::SetLastTimeOpenGame(lastOpen);
    store_->SetInt("DAILY_REWARD_ID", dailyId);
    DataManager::SetCanClaimDailyRewardToday(canClaim);
  }
  void Start() {
    Boot();
    Frames(2);
  }
  bool Open(const std::string& name) { return PopupOpen(name); }
  DailyRewardPanel* Panel() { return world_->FindObjectOfType<DailyRewardPanel>(true); }
  // Reads the amount as the player sees it, from the text of the first reward. 0 stands for no
  // box, a hidden box or an empty one.
  int ReceivedAmount() {
    auto* box = world_->FindObjectOfType<RewardReceivedBox>(true);
    if (!box || !box->gameObject()->activeInHierarchy() || box->rewardsPool.empty()) return 0;
    return std::stoi(box->rewardsPool[0]->valueReward_Txt->text);
  }
  bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
  void CloseAll() {
    // DoOff leaves a popup without claiming, whereas the daily panel's close button claims a
    // waiting day. The second afterwards lets the popups finish closing.
    for (BackObj* b : BaseScenes::openPopups(*world_)) b->DoOff();
    Seconds(1);
  }

  Platform* platform_ = nullptr;
};

TEST_F(DailyRewardTest, CellsFollowTheStoredDayAndTodaysClaim) {
  struct Case {
    int dailyId;
    bool canClaim;
    const char* states;  // N not claimable, C claimable, D claimed; one letter per day
  } cases[] = {
      {0, true, "CNNNNNN"}, {2, true, "DDCNNNN"},  {2, false, "DDDNNNN"},
      {6, true, "DDDDDDC"}, {-1, true, "NNNNNNN"},
  };
  Start();
  // With index 2, days 1 and 2 are claimed and day 3 is claimable or claimed according to the
  // flag. Index -1 matches no cell, so nothing can be claimed even though the flag is true.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dailyId) + (c.canClaim ? " can claim" : " claimed"));
    store_->SetInt("DAILY_REWARD_ID", c.dailyId);
    DataManager::SetCanClaimDailyRewardToday(c.canClaim);
    // Setup is called again for each case, and the cells take their state from the store at that
    // point, so no reboot is needed.
    DailyRewardPanel* panel = DailyRewardPanel::Setup();
    ASSERT_NE(panel, nullptr);
    Frames(1);
    bool claimable = false;
    for (int i = 0; i < 7; ++i) {
      DailyRewardItem* item = panel->lsDailyRewardItems[i].get();
      const char want = c.states[i];
      const StateRewardItem s = want == 'C'   ? StateRewardItem::CAN_CLAIM
                                : want == 'D' ? StateRewardItem::CLAIMED
                                              : StateRewardItem::NOT_CLAIM;
      EXPECT_EQ(item->state, s) << "day " << i + 1;
      EXPECT_EQ(item->txtName->text, "Day " + std::to_string(i + 1));
      EXPECT_EQ(item->txtValue->text, "x" + std::to_string(kAmounts[i]));
      EXPECT_EQ(item->gojClaimed->activeSelf(), want == 'D');
      EXPECT_EQ(item->canClaimObj->activeSelf(), want == 'C');
      EXPECT_EQ(item->anim->isPlaying(), want == 'C');
      claimable = claimable || want == 'C';
    }
    // The buttons follow the cells and not the stored flag alone: for index -1 the flag is true,
    // but the come-back object shows instead.
    EXPECT_EQ(Shown(panel->claimNowBtn), claimable);
    EXPECT_EQ(Shown(panel->claimVideoBtn), claimable);
    EXPECT_EQ(panel->comeBackObj->activeSelf(), !claimable);
    // Closing claims a waiting day and so changes the store, which is why each case writes both
    // values anew.
    panel->CloseCurrentBox();
    Seconds(1);
  }
}

TEST_F(DailyRewardTest, ClaimNowGivesTheDayOnceAndCloses) {
  Returning(DateTime::Of(2026, 1, 14, 9, 0, 0), 1, false);
  Start();
  ASSERT_TRUE(Open("DailyRewardPanel"));
  // Read after booting, so that only the claim itself is measured.
  const int before = DataManager::Hint();
  DailyRewardPanel* panel = Panel();
  panel->claimNowBtn->Press();
  panel->claimNowBtn->Press();  // a second press while it closes gives nothing more
  Seconds(1);
  // Booting moved the index from 1 to 2, so the claim gives kAmounts[2] = 2, once for both
  // presses.
  EXPECT_EQ(DataManager::Hint(), before + kAmounts[2]);
  EXPECT_EQ(DataManager::DailyRewardID(), 2);
  EXPECT_FALSE(DataManager::CanClaimDailyRewardToday());
  EXPECT_FALSE(Open("DailyRewardPanel"));
  EXPECT_EQ(ReceivedAmount(), kAmounts[2]);
  EXPECT_TRUE(platform_->scriptedAnalytics()->HasEvent("buy_hint", {{"reason", "DailyReward"}}));
}

TEST_F(DailyRewardTest, ClaimByVideoDoublesTheDay) {
  Returning(DateTime::Of(2026, 1, 14, 9, 0, 0), 3, false);
  Start();
  const int before = DataManager::Hint();
  DailyRewardPanel* panel = Panel();
  panel->claimVideoBtn->Press();
  Seconds(1);
  // The index went from 3 to 4, and kAmounts[4] = 3 is doubled to 6.
  EXPECT_EQ(DataManager::Hint(), before + 2 * kAmounts[4]);
  // activeSelf shows that the button itself was switched off; activeInHierarchy would be false
  // anyway once the panel is closed.
  EXPECT_FALSE(panel->claimNowBtn->gameObject()->activeSelf());
  EXPECT_FALSE(Open("DailyRewardPanel"));
  EXPECT_EQ(ReceivedAmount(), 2 * kAmounts[4]);
  EXPECT_TRUE(platform_->scriptedAnalytics()->HasEvent(
      "watch_video_game", {{"actionWatch", "DoubleReward_DailyLogin"}}));
}

TEST_F(DailyRewardTest, NoVideoLeavesTheDayClaimableByTheOtherButtons) {
  Returning(DateTime::Of(2026, 1, 14, 9, 0, 0), 0, false);
  Start();
  // No video can be shown, so the press must neither pay nor use up the day. The panel stays open
  // beneath the ConfirmBox.
  platform_->scriptedAds()->videoMode = VideoMode::Missing;
  const int before = DataManager::Hint();
  DailyRewardPanel* panel = Panel();
  panel->claimVideoBtn->Press();
  Seconds(1);
  EXPECT_EQ(DataManager::Hint(), before);
  EXPECT_TRUE(DataManager::CanClaimDailyRewardToday());
  EXPECT_TRUE(Open("ConfirmBox"));
  EXPECT_TRUE(Open("DailyRewardPanel"));
  panel->closeBtn->Press();
  Seconds(1);
  // Closing then gives the plain amount of index 1, not the double one.
  EXPECT_EQ(DataManager::Hint(), before + kAmounts[1]);
}

TEST_F(DailyRewardTest, ClosingWhileADayWaitsClaimsItsSingleAmount) {
  Returning(DateTime::Of(2026, 1, 14, 9, 0, 0), 1, false);
  Start();
  const int before = DataManager::Hint();
  Panel()->closeBtn->Press();
  Seconds(1);
  EXPECT_EQ(DataManager::Hint(), before + kAmounts[2]);
  EXPECT_EQ(DataManager::DailyRewardID(), 2);
  EXPECT_FALSE(Open("DailyRewardPanel"));
  // Reopened the same day: nothing to claim, and closing gives nothing.
  DailyRewardPanel::Setup();
  Frames(1);
  EXPECT_FALSE(Shown(Panel()->claimNowBtn));
  Panel()->closeBtn->Press();
  Seconds(1);
  // Still the single payment from the first close, since the day was already claimed.
  EXPECT_EQ(DataManager::Hint(), before + kAmounts[2]);
}

// Day after day: what the advance stores, and what a claim (or none) leaves.
TEST_F(DailyRewardTest, TheDayIndexRunsToSevenThenStartsAgain) {
  // After a claimed index 6 the next day is 0 again. The day with claim false is claimed all the
  // same, by the close further down, so the index goes on from 2 to 3.
  struct Day {
    bool claim;
    int offered;  // DailyRewardID after the advance
  } days[] = {{true, 0}, {true, 1}, {true, 2}, {true, 3},  {true, 4}, {true, 5},
              {true, 6}, {true, 0}, {true, 1}, {false, 2}, {true, 3}};
  Start();
  GameController* gc = GameController::Instance();
  for (size_t d = 0; d < std::size(days); ++d) {
    SCOPED_TRACE("day " + std::to_string(d));
    // Each round is one calendar day later, starting on 1 February; ShowDailyReward then advances
    // the index and opens the panel.
    platform_->SetClocks(DateTime::Of(2026, 2, 1 + static_cast<int>(d), 9, 0, 0));
    gc->ShowDailyReward();
    Frames(1);
    EXPECT_EQ(DataManager::DailyRewardID(), days[d].offered);
    ASSERT_TRUE(Open("DailyRewardPanel"));
    if (days[d].claim) Panel()->claimNowBtn->Press();
    Seconds(1);
    // A pressed claim has closed the panel by now, so this runs only for the day that was not
    // claimed by button.
    if (Open("DailyRewardPanel")) Panel()->CloseCurrentBox();  // closing claims too
    Seconds(1);
    CloseAll();
  }
}

TEST_F(DailyRewardTest, AnUnclaimedSeventhDayLeavesOneEmptyDay) {
  Returning(DateTime::Of(2026, 2, 1, 9, 0, 0), 5, false);
  Start();  // the same day: no advance
  GameController* gc = GameController::Instance();
  // 2 February offers index 6, which is left unclaimed. The next day gets -1, on which no cell can
  // be claimed, and the day after starts over at 0. When index 6 is claimed, 0 follows directly.
  const int expected[] = {6, -1, 0};
  for (int d = 0; d < 3; ++d) {
    platform_->SetClocks(DateTime::Of(2026, 2, 2 + d, 9, 0, 0));
    gc->ShowDailyReward();
    Frames(1);
    EXPECT_EQ(DataManager::DailyRewardID(), expected[d]);
    // Left with Back, which does not claim.
    CloseAll();
  }
}

TEST_F(DailyRewardTest, APlainRewardCellClaimsThroughItsOwnButton) {
  Start();
  GameObject* go = world_->CreateObject("Cell");
  GameObject* btn = world_->CreateObject("btClaim", go);
  auto* button = btn->AddComponent<Button>();
  auto* cell = go->AddComponent<RewardItem>();
  cell->btClaim = button;
  cell->InitData("Gift", 4, StateRewardItem::CAN_CLAIM);
  Frames(1);
  const int before = DataManager::Hint();
  button->Press();
  EXPECT_EQ(DataManager::Hint(), before + 4);
  EXPECT_EQ(cell->state, StateRewardItem::CLAIMED);
  // The cell is already CLAIMED, yet ClaimMulti still pays 4 x 3 = 12 and returns that sum. With
  // the 4 from the button this makes 16.
  EXPECT_EQ(cell->ClaimMulti(3), 12);
  EXPECT_EQ(DataManager::Hint(), before + 16);
}

TEST(TimeManagerTest, CaculateTimeIsWholeSecondsEitherWay) {
  struct Case {
    DateTime a, b;
    // The result does not depend on the order of a and b, and part seconds are cut off: 0.999
    // gives 0. From 23:00:00 on the 14th to 01:00:01 on the 16th is 26 hours and a second, 93600 +
    // 1.
    int64_t seconds;
  } cases[] = {
      {DateTime::Of(2026, 1, 15, 10, 0, 0), DateTime::Of(2026, 1, 15, 10, 3, 30), 210},
      {DateTime::Of(2026, 1, 15, 10, 3, 30), DateTime::Of(2026, 1, 15, 10, 0, 0), 210},
      {DateTime::Of(2026, 1, 14, 23, 0, 0), DateTime::Of(2026, 1, 16, 1, 0, 1), 93601},
      {DateTime::Of(2026, 1, 15), DateTime::Of(2026, 1, 15).AddSeconds(0.999), 0},
      {DateTime::Of(2025, 12, 31, 23, 59, 59), DateTime::Of(2026, 1, 1), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeManager::CaculateTime(c.a, c.b), c.seconds);
}

}  // namespace

/*
 * Offers hints either as a plain claim or for watching a video, and pays them out. Setup only
 * opens the box; the caller then picks Show, ShowClaim or ShowRewardNotEndGame, which choose the
 * visible button and set the callback to run after payment. Both payment paths close this box, add
 * the hints, show the received box and finally run that callback.
 */
#include "shell/RewardLuckyBox.h"

#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "services/AdsController.h"
#include "shell/RewardReceivedBox.h"
#include "shell/TimeManager.h"

QV_REGISTER_COMPONENT(RewardLuckyBox);

namespace {
using Remote = StringHelper::ConfigRemote;
constexpr int64_t kMaxHintPeriod = 86399;  // seconds: the first video after this pays 3
}  // namespace

ItemRewardLucky RewardLuckyData::GetItem() const {
  if (lsItem.size() < 2) {
    eng::Debug::LogError("RewardLuckyData: lsItem needs two entries, found " +
                         std::to_string(lsItem.size()));
    // An empty list gives a default item, which is a plain claim; a single entry is returned
    // whatever its kind.
    return lsItem.empty() ? ItemRewardLucky{} : lsItem[0];
  }
  const int r = eng::Random::Range(0, 100);
  // With the default chance of 39, a roll of 39 still takes the first entry and 40 takes the
  // second.
  return r > lsItem[0].chance ? lsItem[1] : lsItem[0];
}

RewardLuckyBox* RewardLuckyBox::Setup() {
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  RewardLuckyBox* box = PooledBox<RewardLuckyBox>(*w, PopupPaths::REWARDLUCKYBOX, nullptr);
  // The qualified call bypasses this class's Show override, so opening the box draws no offer and
  // records no time.
  if (box) box->BaseBox::Show();
  return box;
}

void RewardLuckyBox::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Records("luckyData", luckyData.lsItem);
  f.Field("btnClaim", btnClaim);
  f.Field("btnWatchVideo", btnWatchVideo);
  f.Field("hintRandomObj", hintRandomObj);
  f.Method("OnClickClaim", [this] { OnClickClaim(); });
  f.Method("OnClickWatchVideo", [this] { OnClickWatchVideo(); });
}

void RewardLuckyBox::OnStart() {
  SmallBoxOnStart();
  SetOnlyListener(btnClaim.get(), [this] { OnClickClaim(); });
  SetOnlyListener(btnWatchVideo.get(), [this] { OnClickWatchVideo(); });
}

void RewardLuckyBox::Offer(bool video) {
  SetActive(btnClaim.get(), !video);
  SetActive(btnWatchVideo.get(), video);
}

void RewardLuckyBox::Show() {
  BaseBox::Show();
  Offer(luckyData.GetItem().isWatchVideo);
  DataManager::SetTimeOpenRewardLucky(corelinks::SecureNow());
  // The box is pooled, so a callback left from an in-level opening would otherwise run after an
  // end-of-level claim.
  actionClaim = nullptr;
  luckyPosition = LuckyPosition::EndGame;
  SetActive(hintRandomObj, true);
}

void RewardLuckyBox::ShowClaim() {
  (void)luckyData.GetItem();  // drawn and set aside, so the random sequence stays the same
  Offer(false);
  DataManager::SetTimeOpenRewardLucky(corelinks::SecureNow());
  actionClaim = nullptr;
  SetActive(hintRandomObj, false);
}

void RewardLuckyBox::ShowRewardNotEndGame(std::function<void()> action) {
  Offer(luckyData.GetItem().isWatchVideo);
  actionClaim = std::move(action);
  luckyPosition = LuckyPosition::InGame;
  SetActive(hintRandomObj, true);
}

void RewardLuckyBox::RunActionClaim() {
  // The callback is moved out and the member cleared before the call, so it runs once and may
  // itself set a new actionClaim without losing it.
  if (auto action = std::move(actionClaim)) {
    actionClaim = nullptr;
    action();
  }
}

void RewardLuckyBox::OnClickClaim() {
  CloseCurrentBox();
  DataManager::AddHint(1);
  if (RewardReceivedBox* box = RewardReceivedBox::Setup()) box->ShowByWatchVideo(1);
  RunActionClaim();
}

void RewardLuckyBox::OnClickWatchVideo() {
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  // The video can outlast the box, so the callback holds a reference it checks before paying.
  eng::Ref<RewardLuckyBox> self(this);
  ads->ShowVideoReward(
      [self] {
        if (self) self->ActionReward();
      },
      [] {}, [] { eng::Debug::Log("Skip video"); },
      luckyPosition == LuckyPosition::EndGame ? ActionWatchVideo::LuckyReward_EndGame
                                              : ActionWatchVideo::LuckyReward_InGame);
}

void RewardLuckyBox::ActionReward() {
  CloseCurrentBox();
  eng::Debug::Log("Claim watch ad");
  // Rolled before the time check, so the guaranteed payout uses up a random number too.
  const int a = eng::Random::Range(0, 100);
  const eng::DateTime now = corelinks::SecureNow();
  int amount = 1;
  // Once a full day has passed since the last guaranteed 3, this video pays 3 and restarts the
  // period. A 3 won by the roll below leaves the period alone.
  if (TimeManager::CaculateTime(DataManager::TimeLastRandomMaxHint(), now) > kMaxHintPeriod) {
    amount = 3;
    DataManager::SetTimeLastRandomMaxHint(now);
  } else if (a < corelinks::RemoteInt(Remote::PERCENT_3_LUCKY_BOX, 10)) {
    // By default, rolls 0 to 9 pay 3, 10 to 45 pay 2 and the rest pay 1. The second threshold is
    // cumulative, not a separate percentage.
    amount = 3;
  } else if (a <= corelinks::RemoteInt(Remote::PERCENT_2_LUCKY_BOX, 45)) {
    amount = 2;
  }
  DataManager::AddHint(amount);
  if (RewardReceivedBox* box = RewardReceivedBox::Setup()) box->ShowByWatchVideo(amount);
  RunActionClaim();
}

/*
 * Schedules and shows the in-level token. InitState hides it, checks the level and the time since
 * the last claim, and starts a timer that leads to ShowReward. A tap opens the lucky box with
 * ClaimReward as its callback, so the wait restarts only when a reward has been paid, not when the
 * token is shown or tapped.
 */
#include "shell/RewardLuckyGame.h"

#include "core/BaseLevel.h"
#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "services/RemoteConfigController.h"
#include "shell/RewardLuckyBox.h"
#include "shell/TimeManager.h"

QV_REGISTER_COMPONENT(RewardLuckyGame);

namespace {
using Remote = StringHelper::ConfigRemote;
constexpr float kSlideFromX = 600;  // the token comes in from beyond the right edge
constexpr eng::Vec2 kHandStart{65, -32};
constexpr eng::Vec2 kHandEnd{400, -32};

eng::DateTime LastRewarded() {
  const eng::DateTime now = corelinks::SecureNow();
  const std::string text = eng::PlayerPrefs::GetString(RewardLuckyGame::LAST_TIME_REWARDED);
  if (auto t = eng::DateTime::ParseCulture(text)) return *t;
  // A missing or unreadable time counts as a claim one day ago, 86400 seconds, which exceeds the
  // default wait of 210.
  return now.AddDays(-1);
}
}  // namespace

void RewardLuckyGame::Describe(eng::Fields& f) {
  f.Field("rewardBtn", rewardBtn);
  f.Field("rewardObj", rewardObj);
  f.Field("boxObj", boxObj);
  f.Field("handObj", handObj);
}

void RewardLuckyGame::RememberDesign() {
  // Taken only once: ShowReward moves the token to x 600, and a later reading could catch it
  // partway through its slide.
  if (havePos_ || !rewardObj) return;
  designPos_ = rewardObj->transform().anchoredPosition();
  havePos_ = true;
}

void RewardLuckyGame::InitState() {
  RememberDesign();
  if (rewardObj) rewardObj->SetActive(false);
  // Drops a timer left from the previous level before any early return, so it cannot show the
  // token in this one.
  pending_.Dispose();
  GameController* gc = GameController::Instance();
  BaseLevel* level = gc ? gc->currentLevel.get() : nullptr;
  if (level && level->IDQuestion == 88) return;  // that level never shows the token
  const float fromLevel = RemoteConfigController::GetFloatConfig(Remote::LEVEL_SHOW_REWARD_GAME, 8);
  const float delay = RemoteConfigController::GetFloatConfig(Remote::DELAY_SHOW_REWARD, 210);
  const float appear = RemoteConfigController::GetFloatConfig(Remote::TIME_APPEAR_REWARD, 3.5f);
  const int64_t since = TimeManager::CaculateTime(LastRewarded(), corelinks::SecureNow());
  // By default the token needs level 8 unlocked and 210 seconds since the last claim, then appears
  // after 3.5 seconds.
  if (fromLevel <= DataManager::GetHighestLevelUnlocked() && since >= delay)
    pending_ = eng::Timer::Once(gameObject(), appear, [this] { ShowReward(); });
}

void RewardLuckyGame::ShowReward() {
  if (!rewardObj) return;
  RememberDesign();
  rewardObj->transform().SetAsLastSibling();
  rewardObj->SetActive(true);
  if (rewardBtn) {
    // The token can be shown many times; without clearing, each showing would add another listener
    // to the button.
    rewardBtn->onClick.RemoveAllListeners();
    rewardBtn->onClick.AddListener([this] {
      if (RewardLuckyBox* box = RewardLuckyBox::Setup())
        box->ShowRewardNotEndGame([this] { ClaimReward(); });
    });
  }
  pending_.Dispose();
  eng::Tweens::KillTweensOf(rewardObj.get());
  eng::GameObject* hand = handObj.get();
  if (hand) {
    eng::Tweens::KillTweensOf(hand);
    hand->transform().SetAnchoredPosition(kHandStart);
  }
  eng::Ref<eng::GameObject> handRef = handObj;
  // The y is already the designed one, so the slide is purely horizontal.
  rewardObj->transform().SetAnchoredPosition({kSlideFromX, designPos_.y});
  eng::Tweens::AnchorPos(rewardObj.get(), designPos_, 0.6f)
      .SetEase(eng::Ease::Linear)
      .OnComplete([handRef] {
        // The hand is looked up again when the slide ends, as it may be gone by then. It waits 0.5
        // s and moves for 1 s, finishing about 2.1 s after the token starts.
        if (eng::GameObject* h = handRef.get())
          eng::Tweens::AnchorPos(h, kHandEnd, 1.0f).SetDelay(0.5f).SetEase(eng::Ease::Linear);
      });
}

void RewardLuckyGame::ClaimReward() {
  eng::PlayerPrefs::SetString(LAST_TIME_REWARDED, corelinks::SecureNow().ToCultureString());
  if (rewardObj) rewardObj->SetActive(false);
}

// Cancels only a token still waiting to appear; one already visible stays until InitState or
// ClaimReward hides it.
void RewardLuckyGame::LeaveLevel() { pending_.Dispose(); }

/*
 * Runs the rewarded videos: it keeps one ad loading or loaded ahead, plays it on request and hands
 * the network's events back to whoever asked. Init starts the first load, ShowVideoReward stores
 * the caller's two actions and starts the video, and the two Handle methods run those actions
 * after short delays. Closing a video, or failing to show one, starts the next load. The ad
 * record, the state and the stored actions live on the component, while the flag that a video is
 * showing sits in Config2.
 */
#include "services/AdsController.h"

#include "core/Config2.h"
#include "core/GameLinks.h"
#include "core/MyGameConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Ref.h"
#include "engine/time/Timers.h"
#include "services/AnalyticsController.h"
#include "services/SingleInstance.h"

using eng::Debug;

QV_REGISTER_COMPONENT(AdsController);

// The switch has no default; a value outside the enumerators falls through to its number as text,
// so 42 is logged as "42".
std::string ActionWatchVideoName(ActionWatchVideo action) {
  switch (action) {
    case ActionWatchVideo::AddHint_PopupMoreHint:
      return "AddHint_PopupMoreHint";
    case ActionWatchVideo::AddHint_InShop:
      return "AddHint_InShop";
    case ActionWatchVideo::PassLevel:
      return "PassLevel";
    case ActionWatchVideo::LuckyReward_EndGame:
      return "LuckyReward_EndGame";
    case ActionWatchVideo::LuckyReward_InGame:
      return "LuckyReward_InGame";
    case ActionWatchVideo::AddHint_PopupWin:
      return "AddHint_PopupWin";
    case ActionWatchVideo::DoubleReward_DailyLogin:
      return "DoubleReward_DailyLogin";
    case ActionWatchVideo::SkipPopup:
      return "SkipPopup";
    case ActionWatchVideo::BGPopup:
      return "BGPopup";
    case ActionWatchVideo::RewardAccumulate:
      return "RewardAccumulate";
  }
  return std::to_string(static_cast<int>(action));
}

AdsController* AdsController::Instance() {
  return services::CurrentSingleInstance<AdsController>();
}

// When another instance already holds the world's slot, the claim takes this one down and
// slotWorld_ stays null, so its later release touches nothing.
void AdsController::Awake() { services::ClaimSingleInstance(this, slotWorld_); }

void AdsController::OnDestroy() { services::ReleaseSingleInstance(this, slotWorld_); }

// Repeats the release for an object destroyed without OnDestroy. After OnDestroy it has no effect,
// because the first release already set slotWorld_ to null.
AdsController::~AdsController() { services::ReleaseSingleInstance(this, slotWorld_); }

void AdsController::Init() {
  if (isInitted) return;
  isInitted = true;
  InitRewardVideo();
}

void AdsController::InitRewardVideo() {
  auto ad = std::make_shared<RewardedAd>();
  rewardedAd = ad;
  // Set before the platform check, so without an ad network the controller stays in Loading with
  // an unloaded ad.
  state = VideoState::Loading;
  eng::Platform* p = eng::Platform::Current();
  if (!p || !p->ads) return;
  MyGameConfig* config = MyGameConfig::Instance();
  const std::string unitId = config ? config->VideoUnitId() : MyGameConfig().VideoUnitId();
  eng::Ref<AdsController> self(this);
  // The callback holds the ad record itself, so a late answer is written to the ad it belongs to
  // even after rewardedAd points to a newer one. The component is held through a Ref and checked,
  // since it may be gone by then.
  p->ads->LoadRewarded(unitId, [self, ad](bool loaded, const std::string& error) {
    ad->loaded = loaded;
    ad->failed = !loaded;
    ad->error = error;
    if (!loaded) Debug::Log("AdsController: the reward video did not load: " + error);
    // Only the current ad moves the state: an older one was replaced at a close.
    if (AdsController* c = self.get();
        c && c->rewardedAd == ad && loaded && c->state == VideoState::Loading)
      c->state = VideoState::Ready;
  });
}

void AdsController::ShowVideoReward(Action actionReward, Action /*actionNotLoadedVideo*/,
                                    Action actionClose, ActionWatchVideo actionType) {
  eng::Platform& platform = eng::Platform::Get();
  if (!platform.device->IsInternetReachable()) {
    gamelinks::ShowNotice("s_Noti", "s_NoConnect");
    return;
  }
  // Stored before readiness is known; the branch for a video that is not ready clears it again, so
  // no close action is left waiting for a video that never played.
  actionCloseRewardedAd = std::move(actionClose);
  // The network's own readiness is the loaded state of its current ad (a scripted network
  // follows its play script's mode instead).
  if (rewardedAd && platform.ads && platform.ads->IsRewardedReady()) {
    // State, flag and reward action are all in place before ShowRewarded, so a callback that fires
    // inside that call already finds them.
    state = VideoState::Showing;
    Config2::Get().ShowingRewardedAd = true;
    actionRewardVideo = std::move(actionReward);
    eng::Ref<AdsController> self(this);
    eng::RewardedCallbacks callbacks;
    callbacks.onEarnedReward = [self] {
      if (self) self->OnUserEarnedRewardHandle();
    };
    callbacks.onClosed = [self] {
      if (self) self->OnRewardedAdClosedHandle();
    };
    callbacks.onFailed = [self](const std::string& error) {
      // No video reached the screen: nothing of the caller runs, and a fresh ad loads.
      Config2::Get().ShowingRewardedAd = false;
      Debug::LogWarning("AdsController: the video could not be shown: " + error);
      if (self) self->InitRewardVideo();
    };
    platform.ads->ShowRewarded(std::move(callbacks));
    // Counts videos handed to the network, whether or not they are then watched to the end.
    AnalyticsController::LogWatchVideo(actionType);
  } else {
    actionCloseRewardedAd = nullptr;
    actionRewardVideo = nullptr;
    gamelinks::ShowNotice("s_Noti", "s_TryAgain");
  }
}

// The delays differ: if both events came at 10.0 s, the close action would be due at 10.17 and the
// reward at 10.2, so a caller must not rely on the reward coming first.
void AdsController::OnUserEarnedRewardHandle() {
  eng::Timer::Once(gameObject(), kRewardDelay, [this] {
    if (!actionRewardVideo) return;
    // Moved out and cleared before the call, because the action may ask for another video and
    // store a new reward action; clearing afterwards would wipe that one.
    Action action = std::move(actionRewardVideo);
    actionRewardVideo = nullptr;
    action();
  });
}

void AdsController::OnRewardedAdClosedHandle() {
  eng::Timer::Once(gameObject(), kCloseDelay, [this] {
    if (!actionCloseRewardedAd) return;
    Action action = std::move(actionCloseRewardedAd);
    actionCloseRewardedAd = nullptr;
    action();
  });
  // Only the caller's close action waits for the timer. The next load, the close time and the
  // cleared showing flag are handled at once.
  state = VideoState::Closed;
  InitRewardVideo();
  Config2::Get().OffRewardedAdDt = eng::Platform::Get().deviceClock->Now();
  Config2::Get().ShowingRewardedAd = false;
}

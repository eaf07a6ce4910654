#pragma once
// Opt-in reward videos through the platform's ad network. A panel asks for a video with
// ShowVideoReward and is called back when the reward is earned and when the video closes. One per
// world; a later instance takes its own object down.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ComponentRegistry.h"

// Why a video is watched; logged by name.
enum class ActionWatchVideo : int {
  AddHint_PopupMoreHint = 0,
  AddHint_InShop = 1,
  PassLevel = 2,
  LuckyReward_EndGame = 3,
  LuckyReward_InGame = 4,
  AddHint_PopupWin = 5,
  DoubleReward_DailyLogin = 6,
  SkipPopup = 7,
  BGPopup = 8,
  RewardAccumulate = 9,
};
std::string ActionWatchVideoName(ActionWatchVideo action);

class AdsController : public eng::Component {
  QV_COMPONENT(AdsController)
 public:
  using Action = std::function<void()>;

  ~AdsController() override;

  // The current world's registered instance, or null.
  static AdsController* Instance();

  // Runs once: starts loading the first video.
  void Init();
  // A fresh rewarded ad for the configured unit, loading.
  void InitRewardVideo();
  // Plays a video if one is ready. Offline or not ready: a notice box, and no callback runs.
  // actionNotLoadedVideo is accepted and never called.
  void ShowVideoReward(Action actionReward, Action actionNotLoadedVideo, Action actionClose,
                       ActionWatchVideo actionType);

  void OnUserEarnedRewardHandle();
  void OnRewardedAdClosedHandle();

  // The ad being loaded or shown; replaced after each close.
  struct RewardedAd {
    bool loaded = false;
    bool failed = false;
    std::string error;
  };
  std::shared_ptr<RewardedAd> rewardedAd;
  // Loading -> Ready (loaded) -> Showing -> Closed -> Loading (a fresh ad at every close). A
  // failed load stays in Loading until the next close.
  enum class VideoState { Loading, Ready, Showing, Closed };
  VideoState state = VideoState::Loading;
  Action actionRewardVideo;
  Action actionCloseRewardedAd;
  bool isInitted = false;

  // Delays, in game seconds, between the network's events and the caller's callbacks.
  static constexpr float kRewardDelay = 0.2f;
  static constexpr float kCloseDelay = 0.17f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  eng::World* slotWorld_ = nullptr;
};

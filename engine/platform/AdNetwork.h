#pragma once
// Rewarded videos and app-open ads. Events arrive later on the main thread, never inside the
// call that started them.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/Scripted.h"

namespace eng {

struct RewardedCallbacks {
  std::function<void()> onEarnedReward;  // the video was watched far enough for the reward
  std::function<void()> onClosed;        // the video left the screen, reward or not
  std::function<void(const std::string& error)> onFailed;  // it could not be shown
};

struct AppOpenCallbacks {
  std::function<void()> onPresented;
  std::function<void()> onImpression;
  std::function<void(const std::string& currency, int64_t valueMicros)> onPaid;
  std::function<void()> onDismissed;
  std::function<void(const std::string& error)> onFailedToPresent;
};

using AdLoadCallback = std::function<void(bool loaded, const std::string& error)>;

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;

  virtual void LoadRewarded(const std::string& unitId, AdLoadCallback done) = 0;
  virtual bool IsRewardedReady() = 0;
  virtual void ShowRewarded(RewardedCallbacks callbacks) = 0;

  virtual void LoadAppOpen(const std::string& unitId, AdLoadCallback done) = 0;
  virtual void ShowAppOpen(AppOpenCallbacks callbacks) = 0;
};

// How scripted videos behave (the play-script `video` command).
enum class VideoMode { Ready, Missing, CloseEarly };
enum class AppOpenMode { Ready, Missing, FailToPresent };

// Readiness follows the current mode, whatever was loaded before, so a script can switch videos
// on and off at any point. A shown video plays for videoSeconds of world time (0: it ends at
// the next frame) and then reports reward and close, or only the close when cut short.
class ScriptedAdNetwork : public IAdNetwork, public ITickable {
 public:
  void Initialize(std::function<void()> onComplete) override;
  void LoadRewarded(const std::string& unitId, AdLoadCallback done) override;
  bool IsRewardedReady() override;
  void ShowRewarded(RewardedCallbacks callbacks) override;
  void LoadAppOpen(const std::string& unitId, AdLoadCallback done) override;
  void ShowAppOpen(AppOpenCallbacks callbacks) override;
  void Advance(double seconds) override { queue_.Advance(seconds); }

  VideoMode videoMode = VideoMode::Ready;
  AppOpenMode appOpenMode = AppOpenMode::Ready;
  double videoSeconds = 0;
  double appOpenSeconds = 0;

  // What happened, for checks.
  int rewardedLoads = 0;
  int rewardedShows = 0;  // shows that played (not the ones refused as not ready)
  int appOpenLoads = 0;
  int appOpenShows = 0;
  bool showing() const { return showing_; }

 private:
  ScriptedQueue queue_;
  bool showing_ = false;
};

// No ad network: nothing ever loads. For builds that must not pretend.
class NoAdNetwork : public IAdNetwork, public ITickable {
 public:
  void Initialize(std::function<void()> onComplete) override;
  void LoadRewarded(const std::string& unitId, AdLoadCallback done) override;
  bool IsRewardedReady() override { return false; }
  void ShowRewarded(RewardedCallbacks callbacks) override;
  void LoadAppOpen(const std::string& unitId, AdLoadCallback done) override;
  void ShowAppOpen(AppOpenCallbacks callbacks) override;
  void Advance(double seconds) override { queue_.Advance(seconds); }

 private:
  ScriptedQueue queue_;
};

}  // namespace eng

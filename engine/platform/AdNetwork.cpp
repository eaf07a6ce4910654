#include "engine/platform/AdNetwork.h"

#include <memory>
#include <utility>

namespace eng {

namespace {
constexpr const char* kNoFill = "No fill";
constexpr const char* kNotReady = "Ad not ready";
}  // namespace

void ScriptedAdNetwork::Initialize(std::function<void()> onComplete) {
  if (onComplete) queue_.Post(0, std::move(onComplete));
}

void ScriptedAdNetwork::LoadRewarded(const std::string&, AdLoadCallback done) {
  ++rewardedLoads;
  // Settled at the request, so changing the mode before the callback runs does not alter the
  // answer.
  const bool ok = videoMode != VideoMode::Missing;
  if (done) queue_.Post(0, [done = std::move(done), ok] { done(ok, ok ? "" : kNoFill); });
}

bool ScriptedAdNetwork::IsRewardedReady() { return videoMode != VideoMode::Missing && !showing_; }

void ScriptedAdNetwork::ShowRewarded(RewardedCallbacks cb) {
  if (!IsRewardedReady()) {
    if (cb.onFailed) queue_.Post(0, [f = std::move(cb.onFailed)] { f(kNotReady); });
    return;
  }
  ++rewardedShows;
  showing_ = true;
  // Fixed when the video starts; CloseEarly still plays and closes but earns nothing.
  const bool earned = videoMode == VideoMode::Ready;
  queue_.Post(videoSeconds, [this, cb = std::move(cb), earned] {
    // Cleared before the callbacks, so that one of them can already start the next video.
    showing_ = false;
    if (earned && cb.onEarnedReward) cb.onEarnedReward();
    if (cb.onClosed) cb.onClosed();
  });
}

void ScriptedAdNetwork::LoadAppOpen(const std::string&, AdLoadCallback done) {
  ++appOpenLoads;
  const bool ok = appOpenMode != AppOpenMode::Missing;
  if (done) queue_.Post(0, [done = std::move(done), ok] { done(ok, ok ? "" : kNoFill); });
}

void ScriptedAdNetwork::ShowAppOpen(AppOpenCallbacks cb) {
  // FailToPresent is refused only here; LoadAppOpen still reports success in that mode.
  if (appOpenMode != AppOpenMode::Ready) {
    if (cb.onFailedToPresent)
      queue_.Post(0, [f = std::move(cb.onFailedToPresent)] { f(kNotReady); });
    return;
  }
  ++appOpenShows;
  // Two queued events need the same callbacks, so they share one copy that lives until both are
  // gone.
  auto shared = std::make_shared<AppOpenCallbacks>(std::move(cb));
  queue_.Post(0, [shared] {
    if (shared->onPresented) shared->onPresented();
    if (shared->onImpression) shared->onImpression();
    if (shared->onPaid) shared->onPaid("USD", 0);
  });
  queue_.Post(appOpenSeconds, [shared] {
    if (shared->onDismissed) shared->onDismissed();
  });
}

void NoAdNetwork::Initialize(std::function<void()> onComplete) {
  // Start-up still completes, so code waiting for it can go on without ads.
  if (onComplete) queue_.Post(0, std::move(onComplete));
}

void NoAdNetwork::LoadRewarded(const std::string&, AdLoadCallback done) {
  if (done) queue_.Post(0, [done = std::move(done)] { done(false, kNoFill); });
}

void NoAdNetwork::ShowRewarded(RewardedCallbacks cb) {
  if (cb.onFailed) queue_.Post(0, [f = std::move(cb.onFailed)] { f(kNotReady); });
}

void NoAdNetwork::LoadAppOpen(const std::string&, AdLoadCallback done) {
  if (done) queue_.Post(0, [done = std::move(done)] { done(false, kNoFill); });
}

void NoAdNetwork::ShowAppOpen(AppOpenCallbacks cb) {
  if (cb.onFailedToPresent) queue_.Post(0, [f = std::move(cb.onFailedToPresent)] { f(kNotReady); });
}

}  // namespace eng

/*
 * Drives app-open ads from two sides that share the flags and times in Config2. After the ad
 * network starts, a short routine keeps trying to show the first ad; later, each return to the app
 * may show one if the checks on reward videos and elapsed time pass.
 */
#include "services/AdsBootstrap.h"

#include "core/Config2.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "services/AppOpenAdManager.h"

QV_REGISTER_COMPONENT(AdsBootstrap);

namespace {

eng::DateTime LocalNow() { return eng::Platform::Get().deviceClock->Now(); }

// Shows the ad; on success the first show is recorded.
bool TryFirstShow() {
  Config2& c = Config2::Get();
  // The flag stays set when no ad could be shown, so a later try or resume can still make the
  // first show.
  if (!c.OpenAdFirstShow || !AppOpenAdManager::Instance().ShowAdIfAvailable()) return false;
  c.OpenAdFirstShow = false;
  c.OpenAdStart = LocalNow();
  return true;
}

}  // namespace

void AdsBootstrap::Awake() {
  // Remembered so that OnDestroy removes the listener, which captures this, from the same world.
  listening_ = &world();
  pauseListener_ = world().Get<eng::Application>().onPause.AddListener(
      [this](bool paused) { OnApplicationPause(paused); });
}

void AdsBootstrap::OnDestroy() {
  if (listening_) listening_->Get<eng::Application>().onPause.RemoveListener(pauseListener_);
  listening_ = nullptr;
}

void AdsBootstrap::Start() {
  eng::Platform* p = eng::Platform::Current();
  if (!p || !p->ads) return;
  // Initialization may finish after this component is gone; the ad is still loaded then, but no
  // routine starts.
  eng::Ref<AdsBootstrap> self(this);
  p->ads->Initialize([self] {
    AppOpenAdManager::Instance().LoadAd(nullptr);
    if (Config2::Get().OpenAdFirstShow && self) self->StartFirstShow();
  });
}

void AdsBootstrap::StartFirstShow() { eng::StartRoutine(gameObject(), FirstShow()); }

eng::Routine AdsBootstrap::FirstShow() {
  if (!Config2::Get().OpenAdFirstShow) co_return;
  // Waits before each try, giving the ad time to load: 15 tries at 0.2 seconds span about 3
  // seconds.
  for (int i = 0; i < kFirstShowTries; ++i) {
    co_await eng::WaitForSeconds{kFirstShowInterval};
    if (TryFirstShow()) co_return;
  }
}

void AdsBootstrap::OnApplicationPause(bool paused) {
  if (paused) return;
  Config2& c = Config2::Get();
  if (!c.showSplashAdWhenResume || c.ShowingRewardedAd) return;
  const eng::DateTime now = LocalNow();
  // A video closed 4 seconds ago blocks the ad; at 5 seconds it no longer does.
  if (c.OffRewardedAdDt &&
      eng::DateTime::SecondsBetween(*c.OffRewardedAdDt, now) < kAfterVideoSeconds)
    return;
  eng::Debug::Log("LoadAd Pause");
  // A resume can itself become the first show. Afterwards the 10 seconds count from that first ad,
  // since later shows here do not move OpenAdStart.
  if (c.OpenAdFirstShow) {
    TryFirstShow();
  } else if (!c.OpenAdStart ||
             eng::DateTime::SecondsBetween(*c.OpenAdStart, now) >= kAfterFirstAdSeconds) {
    AppOpenAdManager::Instance().ShowAdIfAvailable();
  }
}

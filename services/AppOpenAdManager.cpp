/*
 * Keeps one app-open ad loaded and shows it on request. LoadAd records the ad and its load time,
 * IsAdAvailable checks its age, and ShowAdIfAvailable hands the callbacks to the network. A
 * dismissed or failed ad is discarded and the next load starts before the listener is told.
 */
#include "services/AppOpenAdManager.h"

#include "core/MyGameConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

using eng::Debug;

AppOpenAdManager& AppOpenAdManager::Instance() {
  if (eng::World* w = eng::World::Current()) return w->Get<AppOpenAdManager>();
  static AppOpenAdManager fallback;
  return fallback;
}

bool AppOpenAdManager::IsAdAvailable() {
  if (!ad) return false;
  const eng::DateTime now = eng::Platform::Get().deviceClock->UtcNow();
  // Strictly less: an ad loaded 14399 seconds ago still counts, one of 14400 seconds does not.
  return eng::DateTime::SecondsBetween(loadTime, now) < kValidHours * 3600;
}

void AppOpenAdManager::LoadAd(eng::Text* text) {
  eng::Platform* p = eng::Platform::Current();
  if (!p || !p->ads) return;
  MyGameConfig* config = MyGameConfig::Instance();
  const std::string unitId = config ? config->AppOpenUnitId() : MyGameConfig().AppOpenUnitId();
  eng::Ref<eng::Text> label(text);
  // A failed load changes only the message; an ad already held keeps its place and its load time.
  // The label is a Ref because the text may be gone when the answer comes.
  p->ads->LoadAppOpen(unitId, [this, label](bool loaded, const std::string& error) {
    std::string message;
    if (!loaded) {
      message = "LoadAd failed. (reason: " + error + ")";
    } else {
      message = "LoadAd ok";
      ad = LoadedAd{};
      loadTime = eng::Platform::Get().deviceClock->UtcNow();
    }
    Debug::Log(message);
    if (eng::Text* t = label.get()) t->SetText(message);
  });
}

// True means the ad was handed to the network, not that it appeared: a failure to present arrives
// later through FailedShowAd. isShowingAd turns true only in onPresented, which is why the failure
// callback does not reset it.
bool AppOpenAdManager::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd) return false;
  eng::AppOpenCallbacks cb;
  cb.onDismissed = [this] {
    Debug::Log("Closed app open ad");
    ad.reset();
    isShowingAd = false;
    LoadAd(nullptr);
    if (ClosedAd) ClosedAd();
  };
  cb.onFailedToPresent = [this](const std::string& error) {
    Debug::Log("Failed to present the ad (reason: " + error + ")");
    ad.reset();
    LoadAd(nullptr);
    if (FailedShowAd) FailedShowAd();
  };
  cb.onPresented = [this] {
    Debug::Log("Displayed app open ad");
    isShowingAd = true;
    if (ShowedAd) ShowedAd();
  };
  cb.onImpression = [] { Debug::Log("Recorded ad impression"); };
  cb.onPaid = [](const std::string& currency, int64_t value) {
    Debug::Log("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
  };
  eng::Platform::Get().ads->ShowAppOpen(std::move(cb));
  return true;
}

#pragma once
// The full-screen app-open ad: loaded ahead, valid for four hours, shown by the ad bootstrap at
// launch and when the app comes back. One per world, made on first use.
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"

namespace eng {
class Text;
class World;
}  // namespace eng

class AppOpenAdManager {
 public:
  AppOpenAdManager() = default;
  explicit AppOpenAdManager(eng::World&) {}  // made by World::Get

  // The current world's manager.
  static AppOpenAdManager& Instance();

  static constexpr double kValidHours = 4;

  struct LoadedAd {};
  std::optional<LoadedAd> ad;
  bool isShowingAd = false;
  eng::DateTime loadTime;  // UTC

  // Optional listeners (the splash registers them).
  std::function<void()> ClosedAd, FailedShowAd, ShowedAd;

  // An ad is loaded and younger than four hours.
  bool IsAdAvailable();
  // Asks for an ad; the outcome is logged, and written into `text` when given.
  void LoadAd(eng::Text* text);
  // Shows the loaded ad; false when none is available or one is already on screen.
  bool ShowAdIfAvailable();
};

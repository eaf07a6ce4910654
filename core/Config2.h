#pragma once
// Timing state shared by the ad components. It lives as long as the world that runs the game,
// so a new world (a new run, a test) starts with the defaults.
#include <optional>

#include "engine/platform/DateTime.h"

namespace eng {
class World;
}

struct Config2 {
  Config2() = default;
  explicit Config2(eng::World&) {}  // made by World::Get

  // The current world's state; without a running world, one shared fallback.
  static Config2& Get();

  bool OpenAdFirstShow = true;                   // no app-open ad shown yet in this run
  std::optional<eng::DateTime> OpenAdStart;      // local time of the first app-open ad
  bool showSplashAdWhenResume = true;            // app-open ads may show when the app resumes
  bool ShowingRewardedAd = false;                // a rewarded video is on screen
  std::optional<eng::DateTime> OffRewardedAdDt;  // local time the last rewarded video closed
};

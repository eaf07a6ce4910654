#pragma once
// Starts the ad network and decides when an app-open ad shows: a few tries in the first seconds
// after start-up, and on returning to the app unless a reward video has just been on screen.
#include <cstdint>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Routine.h"

class AdsBootstrap : public eng::Component {
  QV_COMPONENT(AdsBootstrap)
 public:
  static constexpr int kFirstShowTries = 15;
  static constexpr float kFirstShowInterval = 0.2f;
  static constexpr double kAfterVideoSeconds = 5;     // since a reward video closed
  static constexpr double kAfterFirstAdSeconds = 10;  // since the first app-open ad

  void OnApplicationPause(bool paused);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartFirstShow();
  eng::Routine FirstShow();
  uint64_t pauseListener_ = 0;
  eng::World* listening_ = nullptr;
};

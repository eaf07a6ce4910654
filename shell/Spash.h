#pragma once
// The splash: a progress bar with loading dots, during which the app-open ad gets its first
// chance. Without an ad the main scene comes after 4.2 s; an ad stops the clock, and when it ends
// the main scene is loaded in the background while the bar fills from at least 0.4.
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Spash : public eng::Component {
  QV_COMPONENT(Spash)
 public:
  static constexpr float kBarFullSeconds = 3;
  static constexpr float kTimedSeconds = 4;
  static constexpr float kLastWait = 0.2f;
  static constexpr float kDotSeconds = 0.2f;
  static constexpr float kLoadFloor = 0.4f;
  static constexpr float kLoadSpeed = 0.5f;  // bar units per second

  eng::RoutineId ToMenuCo;
  eng::Ref<eng::Image> slider;  // a filled image: its fill is the bar's value, 0 to 1
  eng::Ref<eng::Text> loadingTxt;
  std::string ToScene = "Menu";
  bool update = false;
  float currentValue = 0;
  eng::Ref<eng::GameObject> asyncLoad;  // the main scene, built and held back
  float targetValue = 1;
  std::string stringBuilder;
  float txtTime = 0;
  int i = 0;

  float value() const;
  void ShowedAd();
  void ClosedAd();
  void FailedShowAd();
  void LoadYourAsyncScene();

  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  eng::Routine ToMenu();
  void SetValue(float v);
  void DotStep(float dt);
  void StopToMenu();
  // The splash goes and the main scene takes its place.
  void LoadSceneDirect();
  void ActivateLoaded();
  bool done_ = false;
};

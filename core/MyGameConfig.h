#pragma once
// The ad network identifiers, set in the scene. One per world: the first instance stays, a later
// one destroys its own object.
#include <string>

#include "engine/scene/ComponentRegistry.h"

class MyGameConfig : public eng::Component {
  QV_COMPONENT(MyGameConfig)
 public:
  ~MyGameConfig() override;

  // The kept instance of the current world, or null.
  static MyGameConfig* Instance();

  bool test = false;
  std::string videoUnitIdProduction = "qv-rewarded-video-production";
  std::string videoUnitIdTest = "qv-rewarded-video-test";
  std::string appOpenUnitIdProduction = "qv-app-open-production";
  std::string appOpenUnitIdTest = "qv-app-open-test";

  // The test identifier while `test` is set.
  const std::string& VideoUnitId() const { return test ? videoUnitIdTest : videoUnitIdProduction; }
  const std::string& AppOpenUnitId() const {
    return test ? appOpenUnitIdTest : appOpenUnitIdProduction;
  }

  void Describe(eng::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  eng::World* slotWorld_ = nullptr;
};

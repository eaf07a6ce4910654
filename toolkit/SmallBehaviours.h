#pragma once
// Small components levels attach to their objects: a weight for balance riddles, a spinning
// object, an object that switches itself off after a while, a camera that keeps the design width
// on narrow screens, and a plain marker.
#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

class WeightObject : public eng::Component {
  QV_COMPONENT(WeightObject)
 public:
  float weight = 0;
  eng::Transform* rectTransform = nullptr;  // its own rectangle, looked up once

  float Weight() const { return weight; }
  void Describe(eng::Fields& f) override { f.Field("weight", weight); }

 protected:
  void Awake() override { rectTransform = &transform(); }
};

// Spins about the vertical axis at 100 degrees per second.
class Rotate : public eng::Component {
  QV_COMPONENT(Rotate)
 public:
  static constexpr float kDegreesPerSecond = 100;
  eng::Vec3 angle;  // taken from the object when it starts

 protected:
  void Start() override;
  void Update() override;
};

// Switches its object off `timeLife` seconds after each activation.
class DisableMe : public eng::Component {
  QV_COMPONENT(DisableMe)
 public:
  float timer = 0;
  float timeLife = 1;

  void Describe(eng::Fields& f) override { f.Field("timeLife", timeLife); }

 protected:
  void OnEnable() override { timer = 0; }
  void Update() override;
};

// On a screen narrower than defaultAspect (width / height), widens the camera's view so the
// whole design width stays visible. Works on the camera of its own object, else the main one.
class CameraAspect : public eng::Component {
  QV_COMPONENT(CameraAspect)
 public:
  float defaultAspect = 0.5625f;  // 9:16

  void Describe(eng::Fields& f) override { f.Field("defaultAspect", defaultAspect); }

 protected:
  void Awake() override;
};

// A marker levels look for; it has no behaviour.
class SelfDefine : public eng::Component {
  QV_COMPONENT(SelfDefine)
};

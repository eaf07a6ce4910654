#pragma once
// A water drop of level 41: when another drop touches the one being dragged, the two merge into
// the larger (the dragged one on a tie), which grows a little.
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

// What a drop needs of its level: which drop is being dragged, and the news of a merge.
class IWaterDropController {
 public:
  virtual ~IWaterDropController() = default;
  virtual int CurrentChoice() const = 0;
  virtual void WaterUnify() = 0;
};

class CollisionWater : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(CollisionWater)
 public:
  static constexpr float kGrowBy = 0.1f;
  static constexpr float kGrowSeconds = 0.25f;

  // The level object; left out, the nearest object above the drop whose component is a
  // controller.
  eng::Ref<eng::GameObject> controller;
  int currentChoice = 0;  // this drop's index in the level's list

  IWaterDropController* Controller() const;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void Describe(eng::Fields& f) override;
};

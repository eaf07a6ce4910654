#pragma once
// A circle collider; its radius is half the rect's shorter side unless set.
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

class CircleCollider2D : public Collider2D {
  QV_COMPONENT(CircleCollider2D)
 public:
  // Local units; 0 means half the rect's shorter side. Scaled by the larger scale axis.
  float radius() const;
  void SetRadius(float r) { radius_ = r; }

  ColliderShape ComputeShape() const override;
  void Describe(Fields& f) override;

 private:
  float radius_ = 0;
};

}  // namespace eng

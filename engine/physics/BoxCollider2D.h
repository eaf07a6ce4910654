#pragma once
// A rectangle collider; its size follows the object's rect unless set.
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

class BoxCollider2D : public Collider2D {
  QV_COMPONENT(BoxCollider2D)
 public:
  // Local units; (0, 0) means the object's rect size, followed as it changes.
  Vec2 size() const;
  void SetSize(Vec2 size) { size_ = size; }

  ColliderShape ComputeShape() const override;
  void Describe(Fields& f) override;

 private:
  Vec2 size_;
};

}  // namespace eng

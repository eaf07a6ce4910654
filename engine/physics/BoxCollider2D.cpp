/*
 * Turns an explicit size, or the object's rect, into the scaled box that the physics world builds
 * a Box2D fixture from.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
constexpr float kMinHalfExtent = 1e-3f;  // Box2D cannot take a flat box
}

Vec2 BoxCollider2D::size() const {
  // One non-zero axis counts as set: (5, 0) is used as it is, and ComputeShape then raises the
  // flat axis to the minimum.
  return size_.x != 0 || size_.y != 0 ? size_ : transform().sizeDelta();
}

ColliderShape BoxCollider2D::ComputeShape() const {
  Vec2 s = transform().lossyScale();
  Vec2 sz = size();
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.halfExtents = {std::max(std::fabs(sz.x * s.x) * 0.5f, kMinHalfExtent),
                       std::max(std::fabs(sz.y * s.y) * 0.5f, kMinHalfExtent)};
  shape.center = {offset_.x * s.x, offset_.y * s.y};
  return shape;
}

void BoxCollider2D::Describe(Fields& f) {
  Collider2D::Describe(f);
  f.Field("size", size_);
}

QV_REGISTER_COMPONENT(BoxCollider2D);

}  // namespace eng

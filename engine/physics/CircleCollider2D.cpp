/*
 * Turns an explicit radius, or the object's rect, into the scaled circle that the physics world
 * builds a fixture from.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
constexpr float kMinRadius = 1e-3f;
}

float CircleCollider2D::radius() const {
  if (radius_ > 0) return radius_;
  Vec2 sz = transform().sizeDelta();
  // A rect of 100 by 60 gives 30, the largest circle that fits in it.
  return std::min(std::fabs(sz.x), std::fabs(sz.y)) * 0.5f;
}

ColliderShape CircleCollider2D::ComputeShape() const {
  Vec2 s = transform().lossyScale();
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Circle;
  // Scale (2, -3) turns radius 1 into 3, so the shape stays round.
  shape.radius = std::max(radius() * std::max(std::fabs(s.x), std::fabs(s.y)), kMinRadius);
  shape.center = {offset_.x * s.x, offset_.y * s.y};
  return shape;
}

void CircleCollider2D::Describe(Fields& f) {
  Collider2D::Describe(f);
  f.Field("radius", radius_);
}

QV_REGISTER_COMPONENT(CircleCollider2D);

}  // namespace eng

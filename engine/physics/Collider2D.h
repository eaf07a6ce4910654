#pragma once
// Base of the 2D colliders. Sizes and offsets are in the object's local units (a 100-unit rect
// under the canvas is one world unit wide); the world shape follows the transform's scale,
// rotation and position every physics step. A collider without a Rigidbody2D on its object is
// a static body that follows its transform (drags, tweens, re-parenting).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Fixture;

namespace eng {

class PhysicsWorld2D;
class Rigidbody2D;

// The world-unit geometry of a collider in its body's frame (body rotation taken out).
struct ColliderShape {
  enum class Kind : uint8_t { Box, Circle } kind = Kind::Box;
  Vec2 center;
  Vec2 halfExtents;  // Box
  float radius = 0;  // Circle
  bool operator==(const ColliderShape&) const = default;
};

class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }
  float friction() const { return friction_; }
  float bounciness() const { return bounciness_; }

  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  // The Rigidbody2D on this object, when it has an active one.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the collider is in the simulation now (enabled, active, body simulated).
  bool simulated() const;
  // World bounds of the shape as last synced (empty when not simulated).
  Rect bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  // Creation order, stable for sorting.
  uint32_t serial() const { return serial_; }

  virtual ColliderShape ComputeShape() const = 0;
  void Describe(Fields& f) override;

 protected:
  Collider2D();
  void OnEnable() override;
  void OnDisable() override;

  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;

 private:
  friend class PhysicsWorld2D;
  PhysicsWorld2D* physics_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  ColliderShape built_;  // what the fixture holds
  bool builtTrigger_ = false;
  uint32_t serial_;
};

}  // namespace eng

#pragma once
// What 2D physics hands to game code: ray-cast hits, collision records and the contact callbacks.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// Layer masks: bit n selects GameObject layer n.
constexpr int kAllLayers = ~0;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;  // world units from the origin
  float fraction = 0;  // of the requested distance
  explicit operator bool() const { return collider != nullptr; }
  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody2D* rigidbody() const;
};

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;  // points away from the other collider, towards the receiver
};

// A collision as one side sees it: `collider` belongs to the other object, `otherCollider` to
// the receiver (the names the game code knows).
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the other object's body, if it has one
  GameObject* gameObject = nullptr;  // the other object
  Transform* transform = nullptr;
  Vec2 relativeVelocity;  // the receiver's velocity minus the other's, at the first touch
  std::vector<ContactPoint2D> contacts;  // empty on exit
  bool CompareTag(std::string_view tag) const;
};

// Implemented by components that want contact callbacks. Every component of both objects that
// implements it is called, after the physics step (never inside Box2D), enabled or not, as long
// as its object is active and not being destroyed. Triggers: Enter on the first step two
// colliders overlap, Stay on each later step, Exit on the first step they do not. Collisions
// (two solid colliders, one of them on a dynamic body): Enter when they start touching, Exit
// when they stop.
// Going away while touching ends the contact at once: when a collider is disabled, its body
// stops being simulated, its object is deactivated or destroyed, the other side gets its Exit
// right then; the side that went away hears it too only if its object is still active.
class IPhysicsHandler2D {
 public:
  virtual ~IPhysicsHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace eng

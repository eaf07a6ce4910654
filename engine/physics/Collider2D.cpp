/*
 * Connects a collider component to the physics world of its scene and answers questions about its
 * live fixture. Enabling registers it, which sets physics_ and fixture_; disabling clears both, so
 * a non-null fixture_ means physics_ can be used as well. The hit and collision records at the end
 * forward to the collider or object they hold and give null or false when that is missing.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsTypes2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
uint32_t g_nextSerial = 1;
}

Collider2D::Collider2D() : serial_(g_nextSerial++) {}

void Collider2D::Describe(Fields& f) {
  f.Field("isTrigger", isTrigger_);
  f.Field("offset", offset_);
  f.Field("friction", friction_);
  f.Field("bounciness", bounciness_);
}

void Collider2D::OnEnable() { world().Get<PhysicsWorld2D>().AddCollider(this); }

void Collider2D::OnDisable() {
  if (physics_) physics_->RemoveCollider(this);
}

// Takes effect at once on a registered collider; otherwise the flag is read when the fixture is
// created.
void Collider2D::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  if (physics_) physics_->RefilterCollider(this);
}

const std::string& Collider2D::tag() const { return gameObject()->tag(); }
bool Collider2D::CompareTag(std::string_view tag) const { return gameObject()->CompareTag(tag); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  Rigidbody2D* rb = gameObject()->GetComponent<Rigidbody2D>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

bool Collider2D::simulated() const { return fixture_ && fixture_->GetBody()->IsEnabled(); }

Rect Collider2D::bounds() const {
  if (!simulated()) return {};
  b2AABB box;
  // Child 0 is the whole shape, since circles and polygons have a single child.
  fixture_->GetShape()->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
          box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  if (!simulated()) return false;
  // Moves made since the last step must reach the body before the point is tested.
  physics_->SyncTransforms();
  return fixture_ && fixture_->TestPoint(b2Vec2(p.x, p.y));
}

GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody2D* RaycastHit2D::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

bool Collision2D::CompareTag(std::string_view tag) const {
  return gameObject && gameObject->CompareTag(tag);
}

}  // namespace eng

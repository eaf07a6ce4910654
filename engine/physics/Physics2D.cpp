/*
 * Forwards static calls to the physics service of whichever world is current when the call is
 * made. Nothing is cached between calls, so a change of world takes effect on the next one.
 * Without a world, queries return empty results and setters do nothing.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld2D.h"

namespace eng {

PhysicsWorld2D* Physics2D::Current() {
  World* w = World::Current();
  return w ? &w->Get<PhysicsWorld2D>() : nullptr;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  PhysicsWorld2D* p = Current();
  return p ? p->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                int layerMask) {
  PhysicsWorld2D* p = Current();
  return p ? p->RaycastAll(origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, int layerMask) {
  PhysicsWorld2D* p = Current();
  return p ? p->OverlapCircle(point, radius, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, int layerMask) {
  PhysicsWorld2D* p = Current();
  return p ? p->OverlapCircleAll(point, radius, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  PhysicsWorld2D* p = Current();
  return p ? p->OverlapPoint(point, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  PhysicsWorld2D* p = Current();
  return p ? p->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld2D* p = Current()) p->IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld2D* p = Current();
  // Without a world the answer is false, meaning that the layers are not ignored.
  return p && p->GetIgnoreLayerCollision(a, b);
}

Vec2 Physics2D::gravity() {
  PhysicsWorld2D* p = Current();
  // The fallback equals the gravity a new physics world starts with, so callers read the same
  // value before and after it is created.
  return p ? p->gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 g) {
  // A value set while there is no world is dropped, not kept for the next one.
  if (PhysicsWorld2D* p = Current()) p->SetGravity(g);
}

}  // namespace eng

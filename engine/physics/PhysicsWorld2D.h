#pragma once
// The 2D physics of one World: a Box2D world stepped in the world's fixed phase. Gravity is
// (0, -9.81) world units per second squared.
//
// Each step: transforms moved since the last step are pushed to their bodies, Box2D steps,
// dynamic and kinematic bodies write their poses back to their transforms, trigger overlaps
// are found (any two colliders, static ones included, when either is a trigger), and then the
// queued contact callbacks run. Nothing of the game runs inside Box2D.
//
// Layers 0-31 come from the GameObject; all pairs collide until IgnoreLayerCollision says
// otherwise. Layer masks in queries select layers by bit.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/World.h"

class b2World;

namespace eng {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D : public WorldSystem {
 public:
  explicit PhysicsWorld2D(World& world);
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  bool LayersCollide(int layerA, int layerB) const;

  // The first collider along the ray. A ray that starts inside a collider hits it at distance
  // 0. Triggers are hit too.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITY,
                       int layerMask = kAllLayers);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = INFINITY,
                                       int layerMask = kAllLayers);
  Collider2D* OverlapCircle(Vec2 point, float radius, int layerMask = kAllLayers);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, int layerMask = kAllLayers);
  Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);

  // Pushes transforms moved since the last step to their bodies (queries do this themselves).
  void SyncTransforms();
  // One step of dt seconds, callbacks included. The fixed phase calls it.
  void Simulate(float dt);
  void OnPhase(Phase phase) override;

  size_t bodyCount() const;
  b2World& box2d();

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Impl;
  struct Entry;

  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void AddRigidbody(Rigidbody2D* rb);
  void RemoveRigidbody(Rigidbody2D* rb);
  void SetSimulated(Rigidbody2D* rb, bool simulated);
  // After a change that may end contacts outside a step (body type, trigger flag, simulated).
  void FlushEvents();
  void RefilterCollider(Collider2D* c);

  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng

#pragma once
// Game-facing shorthands for the 2D physics of the current world:
//   if (RaycastHit2D hit = Physics2D::Raycast(from, to - from, (to - from).Length())) ...
// With no current world they find nothing.
#include <cmath>
#include <vector>

#include "engine/physics/PhysicsTypes2D.h"

namespace eng {

class PhysicsWorld2D;

class Physics2D {
 public:
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITY,
                              int layerMask = kAllLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                              float distance = INFINITY,
                                              int layerMask = kAllLayers);
  static Collider2D* OverlapCircle(Vec2 point, float radius, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                   int layerMask = kAllLayers);
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static Vec2 gravity();
  static void SetGravity(Vec2 g);

 private:
  static PhysicsWorld2D* Current();
};

}  // namespace eng

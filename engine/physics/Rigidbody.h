#pragma once
// A minimal 3D body: velocity and forces integrated each physics step into the transform's
// world position. No collisions, no rotation.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

enum class ForceMode : int { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };

class Rigidbody : public Component {
  QV_COMPONENT(Rigidbody)
 public:
  Vec3 velocity() const { return velocity_; }
  void SetVelocity(Vec3 v) { velocity_ = v; }
  float mass() const { return mass_; }
  void SetMass(float m) { mass_ = m; }
  float drag() const { return drag_; }
  void SetDrag(float d) { drag_ = d; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool g) { useGravity_ = g; }
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool k) { isKinematic_ = k; }

  // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // The object's forward axis (+z turned by its rotation), for pushing it ahead.
  Vec3 forward() const;

  // Advances by one step of dt seconds (the physics phase calls it).
  void Step(float dt);
  void Describe(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec3 velocity_;
  Vec3 acceleration_;  // accumulated for the next step
  float mass_ = 1;
  float drag_ = 0;
  bool useGravity_ = false;  // the one level that uses it pushes a body with nothing under it
  bool isKinematic_ = false;
};

}  // namespace eng

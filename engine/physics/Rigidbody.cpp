/*
 * Integrates simple 3D bodies in the fixed phase. An enabled body joins its world's
 * RigidbodySystem, which then runs Step on it until it is disabled. AddForce either changes the
 * velocity at once or gathers acceleration, which Step spends in one go before it applies drag and
 * moves the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
constexpr float kGravity = -9.81f;

// Steps the world's 3D bodies in the fixed phase.
class RigidbodySystem : public WorldSystem {
 public:
  explicit RigidbodySystem(World& w) : world_(w) { world_.AddSystem(Phase::FixedStep, this); }
  ~RigidbodySystem() override { world_.RemoveSystem(this); }
  void Add(Rigidbody* rb) { bodies_.push_back(rb); }
  void Remove(Rigidbody* rb) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
  }
  void OnPhase(Phase) override {
    float dt = world_.time().fixedDeltaTime;
    auto bodies = bodies_;  // a body may go during the loop only through OnDisable
    // The lookup skips a body removed earlier in this pass; one added during the pass waits for
    // the next.
    for (Rigidbody* rb : bodies)
      if (std::find(bodies_.begin(), bodies_.end(), rb) != bodies_.end()) rb->Step(dt);
  }

 private:
  World& world_;
  std::vector<Rigidbody*> bodies_;
};
}  // namespace

void Rigidbody::Describe(Fields& f) {
  f.Field("mass", mass_);
  f.Field("drag", drag_);
  f.Field("useGravity", useGravity_);
  f.Field("isKinematic", isKinematic_);
}

void Rigidbody::OnEnable() { world().Get<RigidbodySystem>().Add(this); }
void Rigidbody::OnDisable() { world().Get<RigidbodySystem>().Remove(this); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  float m = mass_ > 0 ? mass_ : 1.0f;
  switch (mode) {
    case ForceMode::Force:
      acceleration_ += force / m;
      break;
    case ForceMode::Acceleration:
      acceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity_ += force / m;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      break;
  }
}

Vec3 Rigidbody::forward() const {
  // Rotation order z, then x, then y applied to (0, 0, 1).
  Vec3 e = transform().localEulerAngles();
  float rx = e.x * kDeg2Rad, ry = e.y * kDeg2Rad;
  // Turning (0, 0, 1) about z leaves it unchanged, so e.z is not needed: x = 90 gives (0, -1, 0),
  // y = 90 gives (1, 0, 0).
  return {std::sin(ry) * std::cos(rx), -std::sin(rx), std::cos(ry) * std::cos(rx)};
}

void Rigidbody::Step(float dt) {
  if (isKinematic_) {
    // Dropped here, or forces gathered while kinematic would all act in the first step after it
    // ends.
    acceleration_ = {};
    return;
  }
  Vec3 a = acceleration_;
  if (useGravity_) a.y += kGravity;
  acceleration_ = {};
  velocity_ += a * dt;
  // Dividing slows the body without ever reversing it: drag 2 with dt 0.5 halves the velocity.
  if (drag_ > 0) velocity_ = velocity_ * (1.0f / (1.0f + drag_ * dt));
  if (velocity_ == Vec3{}) return;
  transform().SetPosition(transform().position() + velocity_ * dt);
}

QV_REGISTER_COMPONENT(Rigidbody);

}  // namespace eng

#pragma once
// A 2D physics body on its object. Dynamic bodies move their transform after each physics step
// (through any parents); kinematic and static ones follow their transform. Moving the transform
// of a dynamic body by hand (a drag, a re-parent under a moving object) moves the body with it.
// Colliders on the same object are its shapes.
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

class b2Body;

namespace eng {

class PhysicsWorld2D;

enum class RigidbodyType2D : int { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D : int { Force = 0, Impulse = 1 };

// Bit flags, combinable: RigidbodyConstraints2D::FreezePositionX | FreezeRotation.
struct RigidbodyConstraints2D {
  enum : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
  };
};

class Rigidbody2D : public Component {
  QV_COMPONENT(Rigidbody2D)
 public:
  RigidbodyType2D bodyType() const { return static_cast<RigidbodyType2D>(bodyType_); }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType() == RigidbodyType2D::Kinematic; }
  void SetKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // World units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degPerSec);

  // A force acts during the next physics step; an impulse changes the velocity at once.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves there during the next physics step (sweeping through what lies between).
  void MovePosition(Vec2 worldPosition);
  void MoveRotation(float degrees);

  Vec2 position() const;
  float rotation() const;  // degrees

  int constraints() const { return constraints_; }
  void SetConstraints(int flags);
  bool freezeRotation() const {
    return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0;
  }
  void SetFreezeRotation(bool freeze);

  // A body that is not simulated neither moves nor touches, and queries do not see it.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  bool IsAwake() const;
  void WakeUp();

  void Describe(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;
  void ApplySettings();
  void ApplyMass();

  int bodyType_ = 0;
  bool isKinematicField_ = false;  // template shorthand for bodyType Kinematic
  float gravityScale_ = 1;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  int constraints_ = RigidbodyConstraints2D::None;
  bool freezeRotationField_ = false;
  bool simulated_ = true;
  Vec2 velocity_;
  float angularVelocity_ = 0;
  Vec2 pendingForce_;  // forces and impulses given while the body did not exist yet
  Vec2 pendingImpulse_;
  std::optional<Vec2> movePosition_;
  std::optional<float> moveRotation_;

  PhysicsWorld2D* physics_ = nullptr;
  b2Body* body_ = nullptr;
};

}  // namespace eng

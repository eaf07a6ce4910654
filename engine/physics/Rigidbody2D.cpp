/*
 * Keeps a 2D body's settings in fields and mirrors them into a Box2D body while one exists.
 * OnEnable settles the template fields and registers with PhysicsWorld2D; ApplySettings then
 * copies the fields to the body. With no body, setters only store their values and the velocity
 * and pose getters fall back to the fields or the transform. Box2D works in radians and these
 * fields in degrees, so angles are converted at each crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// A switch rather than a cast, because Box2D numbers its types differently: its 0 is static, while
// 0 here is Dynamic.
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}
}  // namespace

void Rigidbody2D::Describe(Fields& f) {
  f.Field("bodyType", bodyType_);
  f.Field("isKinematic", isKinematicField_);
  f.Field("gravityScale", gravityScale_);
  f.Field("mass", mass_);
  f.Field("drag", drag_);
  f.Field("angularDrag", angularDrag_);
  f.Field("constraints", constraints_);
  f.Field("freezeRotation", freezeRotationField_);
  f.Field("simulated", simulated_);
}

void Rigidbody2D::OnEnable() {
  // Template shorthands and out-of-range values are settled before the body exists.
  if (bodyType_ < 0 || bodyType_ > 2) {
    Debug::LogError("Rigidbody2D on '" + gameObject()->Path() + "': bodyType " +
                    std::to_string(bodyType_) + " is not 0 (Dynamic), 1 (Kinematic) or 2 (Static)");
    bodyType_ = 0;
  }
  // The shorthand wins over bodyType and is then cleared, so a later enable does not undo a
  // SetBodyType call made in between.
  if (isKinematicField_) bodyType_ = static_cast<int>(RigidbodyType2D::Kinematic);
  isKinematicField_ = false;
  if (freezeRotationField_) constraints_ |= RigidbodyConstraints2D::FreezeRotation;
  freezeRotationField_ = false;
  world().Get<PhysicsWorld2D>().AddRigidbody(this);
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->RemoveRigidbody(this);
}

// Brings the body in line with the fields. The order matters: changing the type or fixed rotation
// makes Box2D recompute the mass, so ApplyMass comes after both, and the pending impulse comes
// last because its effect depends on that mass and adds to the velocity set above.
void Rigidbody2D::ApplySettings() {
  if (!body_) return;
  body_->SetType(ToB2(bodyType()));
  body_->SetGravityScale(gravityScale_);
  body_->SetLinearDamping(drag_);
  body_->SetAngularDamping(angularDrag_);
  body_->SetFixedRotation(freezeRotation());
  body_->SetEnabled(simulated_);
  body_->SetLinearVelocity(b2Vec2(velocity_.x, velocity_.y));
  body_->SetAngularVelocity(angularVelocity_ * kDeg2Rad);
  body_->SetAwake(true);
  ApplyMass();
  if (pendingForce_.SqrLength() > 0)
    body_->ApplyForceToCenter({pendingForce_.x, pendingForce_.y}, true);
  if (pendingImpulse_.SqrLength() > 0)
    body_->ApplyLinearImpulseToCenter({pendingImpulse_.x, pendingImpulse_.y}, true);
  // Cleared so that a second call does not apply them again.
  pendingForce_ = pendingImpulse_ = {};
}

// Resetting first makes each call start from the shapes' own mass, not from an earlier override.
// Inertia is scaled by the same ratio: shapes giving mass 2 and inertia 3 become mass 4 and
// inertia 6 when mass_ is 4. A mass of 0 or less counts as 1, and bodies that are not dynamic are
// left alone.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Box2D derives mass from density and area; the game gives it outright.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  float m = mass_ > 0 ? mass_ : 1.0f;
  if (md.mass > 0) {
    md.I *= m / md.mass;
  } else {
    md.I = 0;
    md.center.SetZero();
  }
  md.mass = m;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = static_cast<int>(type);
  if (!body_) return;
  body_->SetType(ToB2(type));  // ends the body's contacts
  // The type change recomputed the mass from the shapes, so the given mass has to be put back.
  ApplyMass();
  physics_->FlushEvents();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

Vec2 Rigidbody2D::velocity() const {
  // While a body exists Box2D holds the live value, and velocity_ is not read here.
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSec) {
  angularVelocity_ = degPerSec;
  if (body_) body_->SetAngularVelocity(degPerSec * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // Kept as running sums until ApplySettings hands them to the new body.
  if (!body_) {
    (mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_) += force;
    return;
  }
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
  else
    body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  // Unlike AddForce, torque given without a body is not kept.
  if (!body_) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 p) {
  if (!body_) {
    transform().SetPosition(p);
    return;
  }
  // Only recorded here, so the pose does not change yet, and a second call before it is used
  // replaces the first.
  movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!body_) {
    transform().SetWorldRotationZ(degrees);
    return;
  }
  moveRotation_ = degrees;
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kRad2Deg : transform().worldRotationZ();
}

void Rigidbody2D::SetConstraints(int flags) {
  // Bits outside the three flags are dropped: 13 is stored as 5, FreezePositionX with
  // FreezeRotation.
  constraints_ = flags & RigidbodyConstraints2D::FreezeAll;
  if (!body_) return;
  body_->SetFixedRotation(freezeRotation());  // resets the mass
  ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  // Only the rotation bit changes: 3 becomes 7 when freezing and goes back to 3 when released.
  SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                        : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  // Stored even without a world, so ApplySettings can enable or disable the body accordingly.
  simulated_ = simulated;
  if (physics_) physics_->SetSimulated(this, simulated);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

QV_REGISTER_COMPONENT(Rigidbody2D);

}  // namespace eng

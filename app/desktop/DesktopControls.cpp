#include "app/desktop/DesktopControls.h"

#include <algorithm>
#include <cmath>

namespace app {
using eng::Vec2;
using eng::Vec3;

namespace {
constexpr float kPinchStartSpread = 60;  // half the distance between the two pinch fingers
constexpr float kPinchStep = 1.15f;      // spread factor per wheel notch
constexpr float kPinchLinger = 0.25f;    // fingers stay down this long after the last notch
constexpr float kTiltRate = 10;          // how fast a held arrow tips the phone (1/s)
constexpr float kTilt = 0.7071f;         // 45 degrees
}  // namespace

void DesktopControls::MouseDown(Vec2 p) {
  if (mouseDown_) return;
  mouseDown_ = true;
  sink_.FingerDown(kMouseFinger, p);
}

void DesktopControls::MouseMove(Vec2 p) {
  if (mouseDown_) sink_.FingerMove(kMouseFinger, p);
}

void DesktopControls::MouseUp(Vec2 p) {
  if (!mouseDown_) return;
  mouseDown_ = false;
  sink_.FingerUp(kMouseFinger, p);
}

void DesktopControls::RightClick(Vec2 p) {
  for (auto it = pins_.begin(); it != pins_.end(); ++it) {
    Vec2 d = it->second - p;
    if (d.x * d.x + d.y * d.y <= kPinRadius * kPinRadius) {
      sink_.FingerUp(it->first, it->second);
      pins_.erase(it);
      return;
    }
  }
  for (int id = kFirstPinned; id <= kLastPinned; ++id) {
    bool used = std::any_of(pins_.begin(), pins_.end(), [&](auto& q) { return q.first == id; });
    if (used) continue;
    pins_.push_back({id, p});
    sink_.FingerDown(id, p);
    return;
  }
  // Every pin finger is down already: the click does nothing rather than steal one.
}

void DesktopControls::Wheel(Vec2 p, float notches) {
  if (notches == 0) return;
  if (!pinch_.active) {
    pinch_ = {true, p, kPinchStartSpread, kPinchStartSpread, 0, true};
    sink_.FingerDown(kPinchA, p - Vec2{kPinchStartSpread, 0});
    sink_.FingerDown(kPinchB, p + Vec2{kPinchStartSpread, 0});
  }
  pinch_.target *= std::pow(kPinchStep, notches);
  pinch_.target = std::clamp(pinch_.target, 8.0f, 600.0f);
  pinch_.idle = 0;
}

bool DesktopControls::KeyDown(const std::string& key) {
  if (key == "Left") left_ = true;
  else if (key == "Right") right_ = true;
  else if (key == "Up") up_ = true;
  else if (key == "Down") down_ = true;
  else if (key == "U") upsideDown_ = !upsideDown_;
  else if (key == "S") Shake();
  else if (key == "PageUp") sink_.PressVolume(1);
  else if (key == "PageDown") sink_.PressVolume(-1);
  else return false;
  return true;
}

void DesktopControls::KeyUp(const std::string& key) {
  if (key == "Left")
    left_ = false;
  else if (key == "Right")
    right_ = false;
  else if (key == "Up")
    up_ = false;
  else if (key == "Down")
    down_ = false;
}

void DesktopControls::Shake() {
  shakeLeft_ = kShakeSeconds;
  shakeClock_ = 0;
}

Vec3 DesktopControls::TiltTarget() const {
  Vec3 g = upsideDown_ ? Vec3{0, 1, 0} : Vec3{0, -1, 0};
  float side = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
  float pitch = (down_ ? 1.0f : 0.0f) - (up_ ? 1.0f : 0.0f);
  // Tipping toward an edge lets gravity pull along that axis.
  if (side != 0) g = {side * kTilt, g.y * kTilt, g.z};
  if (pitch != 0) g = {g.x, g.y * kTilt, pitch * kTilt};
  return g;
}

void DesktopControls::Tick(float dt) {
  if (shakeLeft_ > 0) {
    shakeLeft_ -= dt;
    shakeClock_ += dt;
    // Alternate hard jolts along x: |a|^2 about 13, well past every shake threshold.
    float s = std::fmod(shakeClock_, 0.1f) < 0.05f ? 3.5f : -3.5f;
    accel_ = {s, -1, 0};
    if (shakeLeft_ <= 0) accel_ = TiltTarget();
  } else {
    Vec3 t = TiltTarget();
    float k = std::min(1.0f, kTiltRate * dt);
    accel_ = {accel_.x + (t.x - accel_.x) * k, accel_.y + (t.y - accel_.y) * k,
              accel_.z + (t.z - accel_.z) * k};
    if (std::fabs(accel_.x - t.x) + std::fabs(accel_.y - t.y) + std::fabs(accel_.z - t.z) < 1e-3f)
      accel_ = t;
  }
  sink_.SetAcceleration(accel_);

  if (pinch_.active && pinch_.landing) {
    // The game sees the fingers land where they went down before they spread: a press that
    // arrived already moved could miss a small object.
    pinch_.landing = false;
  } else if (pinch_.active) {
    float k = std::min(1.0f, 12 * dt);
    pinch_.spread += (pinch_.target - pinch_.spread) * k;
    sink_.FingerMove(kPinchA, pinch_.centre - Vec2{pinch_.spread, 0});
    sink_.FingerMove(kPinchB, pinch_.centre + Vec2{pinch_.spread, 0});
    pinch_.idle += dt;
    if (pinch_.idle >= kPinchLinger && std::fabs(pinch_.spread - pinch_.target) < 0.5f) {
      sink_.FingerUp(kPinchA, pinch_.centre - Vec2{pinch_.spread, 0});
      sink_.FingerUp(kPinchB, pinch_.centre + Vec2{pinch_.spread, 0});
      pinch_.active = false;
    }
  }
}

}  // namespace app

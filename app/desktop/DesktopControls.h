#pragma once
// Mouse and keys standing in for fingers and the accelerometer. Positions are design-canvas
// units (the window maps its pixels first), so this stays free of SDL and testable.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace app {

// Where the controls send what they make of the mouse and keys.
class FingerSink {
 public:
  virtual ~FingerSink() = default;
  virtual void FingerDown(int id, eng::Vec2 canvasPos) = 0;
  virtual void FingerMove(int id, eng::Vec2 canvasPos) = 0;
  virtual void FingerUp(int id, eng::Vec2 canvasPos) = 0;
  virtual void SetAcceleration(eng::Vec3 g) = 0;
  // The phone's volume keys: steps up (> 0) or down.
  virtual void PressVolume(int /*steps*/) {}
};

class DesktopControls {
 public:
  static constexpr int kMouseFinger = 0;
  static constexpr int kFirstPinned = 1, kLastPinned = 7;
  static constexpr int kPinchA = 8, kPinchB = 9;
  static constexpr float kPinRadius = 36;  // right-click this close to a pin lifts it
  static constexpr float kShakeSeconds = 0.5f;

  explicit DesktopControls(FingerSink& sink) : sink_(sink) {}

  void MouseDown(eng::Vec2 p);
  void MouseMove(eng::Vec2 p);
  void MouseUp(eng::Vec2 p);
  // Right click: pins a finger here, or lifts the pin under the cursor.
  void RightClick(eng::Vec2 p);
  // Wheel notches over a point: two fingers there spread (notches > 0) or close.
  void Wheel(eng::Vec2 p, float notches);
  // Key names as the engine spells them ("Left", "U", "S", ...). Returns true when the key
  // was taken as a phone gesture.
  bool KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  void Shake();

  // Once a frame, before the world steps.
  void Tick(float dt);

  const std::vector<std::pair<int, eng::Vec2>>& pins() const { return pins_; }
  eng::Vec3 acceleration() const { return accel_; }
  bool upsideDown() const { return upsideDown_; }
  bool pinching() const { return pinch_.active; }

 private:
  eng::Vec3 TiltTarget() const;

  FingerSink& sink_;
  bool mouseDown_ = false;
  std::vector<std::pair<int, eng::Vec2>> pins_;
  struct Pinch {
    bool active = false;
    eng::Vec2 centre;
    float spread = 0, target = 0;
    float idle = 0;
    bool landing = false;  // down this frame: they move from the next one
  } pinch_;
  bool left_ = false, right_ = false, up_ = false, down_ = false;
  bool upsideDown_ = false;
  float shakeLeft_ = 0, shakeClock_ = 0;
  eng::Vec3 accel_{0, -1, 0};
};

}  // namespace app

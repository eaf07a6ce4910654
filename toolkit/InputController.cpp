/*
 * Moves one target object with the primary pointer and steers the main camera around it. Each
 * Update first runs TouchMove, which samples the pointer and hands the new position to MoveTo or
 * MoveQuickTo, and then places the camera from where the target ended up. ShakeCamOnDam raises
 * onShakeCam to keep that camera drift off while the tween runs, and OnDoneShakeCam lowers it
 * again. The current instance, the drift switch and the input callback are kept per world, not per
 * controller.
 */
#include "toolkit/InputController.h"

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

using eng::Vec2;
using eng::Vec3;

QV_REGISTER_COMPONENT(InputController);

namespace {

constexpr Vec3 kCameraHome{0, 0, -10};
constexpr float kFollowLift = 0.45f;  // the object rides above the finger, not under it
constexpr float kPointGain = 1.3f;
constexpr float kCameraDrift = 0.05f;

// The per-world "static" members.
struct InputControllerShared {
  InputControllerShared() = default;
  explicit InputControllerShared(eng::World&) {}
  eng::Ref<InputController> instance;  // reads as null once that controller is gone
  bool shakeCamOnMove = true;
  std::function<void(bool)> getInputAction;
};

// Without a current world this returns a fallback record that belongs to no world, so the
// accessors returning references still have something to refer to.
InputControllerShared& Shared() {
  static InputControllerShared none;
  eng::World* w = eng::World::Current();
  return w ? w->Get<InputControllerShared>() : none;
}

}  // namespace

InputController* InputController::Instance() { return Shared().instance.get(); }
bool& InputController::ShakeCamOnMove() { return Shared().shakeCamOnMove; }
std::function<void(bool)>& InputController::GetInputAction() { return Shared().getInputAction; }

void InputController::Describe(eng::Fields& f) {
  f.Field("_inputType", _inputType);
  f.Field("speed", speed);
  f.Field("CanControlPermission", CanControlPermission);
  f.Field("moveTarget", moveTarget);
  f.Field("_min", _min);
  f.Field("_max", _max);
}

void InputController::Awake() {
  world().Get<InputControllerShared>().instance = this;
  CanControlPermission = true;
  _canControl = true;
  _IsTouch = false;
}

void InputController::Update() {
  if (_canControl) TouchMove();
  eng::GameObject* target = moveTarget.get();
  // Runs after TouchMove so the camera uses this frame's position: a target at x = 2 puts the
  // camera at x = 0.1.
  if (!onShakeCam && ShakeCamOnMove() && target)
    if (eng::Camera* cam = eng::Camera::main(world()))
      cam->transform().SetPosition(
          Vec3{kCameraDrift * target->transform().position().x, 0, kCameraHome.z});
}

Vec2 InputController::touchPosition() const {
  return world().Get<eng::Input>().mousePosition().xy();
}

void InputController::TouchMove() {
  eng::Input& in = world().Get<eng::Input>();
  _xPos = 0;
  _yPos = 0;
  auto sample = [&] {
    eng::Camera* cam = eng::Camera::main(world());
    _vecPos = cam ? cam->ScreenToWorldPoint(Vec3{touchPosition(), 0}) : Vec3{touchPosition(), 0};
    _xPos = _vecPos.x;
    _yPos = _vecPos.y;
  };
  if (in.GetMouseButtonDown(0)) {
    _IsTouch = true;
    // Also gives Point mode its starting sample, replacing the zero stored by frames without a
    // press.
    sample();  // the object stays put in the frame the finger lands
  } else if (in.GetMouseButton(0)) {
    _IsTouch = true;
    sample();
    eng::GameObject* target = moveTarget.get();
    if (CanControlPermission && _IsTouch && target) {
      Vec3 at = target->transform().position();
      if (_inputType == InputType::Follow) {
        _TempVector2 = {_vecPos.x, _vecPos.y + kFollowLift};
        MoveTo(target->transform(), Vec3{_TempVector2, 0});
      } else {
        // Adds the finger's travel since the last frame to the object's position: from 1.0 to 1.5
        // with the object at x = 2 gives 0.5 * 1.3 + 2 = 2.65.
        _TempVector2 = {(_vecPos.x - _LastXpos) * kPointGain + at.x,
                        (_vecPos.y - _LastYpos) * kPointGain + at.y};
        MoveQuickTo(target->transform(), Vec3{_TempVector2, 0});
      }
    }
  } else if (in.GetMouseButtonUp(0)) {
    _IsTouch = false;
  }
  // Must follow the branches above, which still compare against the previous frame's sample.
  _LastXpos = _xPos;
  _LastYpos = _yPos;
  if (auto& action = GetInputAction()) action(_IsTouch);
}

// Limits x and y only; z passes through, so the z of _min and _max has no effect.
Vec3 InputController::Clamped(Vec3 p) const {
  return {eng::Clamp(p.x, _min.x, _max.x), eng::Clamp(p.y, _min.y, _max.y), p.z};
}

void InputController::MoveTo(eng::Transform& tf, Vec3 position) {
  Vec3 start = transform().position();
  Vec2 delta = position.xy() - start.xy();
  float step = speed * world().time().deltaTime;
  float len = delta.Length();
  // A full step is taken only when the goal is farther away than that; at speed 5 and a 0.02 s
  // frame the step is 0.1. A nearer goal is reached exactly, and a zero length never gets to the
  // division.
  Vec2 next = len <= step || len == 0 ? position.xy() : start.xy() + delta * (step / len);
  tf.SetPosition(Clamped(Vec3{next, start.z}));
}

void InputController::MoveQuickTo(eng::Transform& tf, Vec3 position) {
  tf.SetPosition(Clamped(position));
}

void InputController::ShakeCamOnDam(float time, float streng, bool disableControl) {
  onShakeCam = true;
  if (disableControl) _canControl = false;
  eng::Camera* cam = eng::Camera::main(world());
  if (!cam) {
    // No tween will run to finish the shake, so the flags are restored here; otherwise control
    // could stay off.
    OnDoneShakeCam();
    return;
  }
  eng::GameObject* camGo = cam->gameObject();
  // A shake may interrupt another one, so the camera goes home first and does not start from a
  // shaken offset.
  eng::Tweens::KillTweensOf(camGo);
  camGo->transform().SetPosition(kCameraHome);
  // The tween may finish after the controller is gone, so the callback holds a Ref and checks it.
  eng::Ref<InputController> self(this);
  eng::Tweens::ShakePosition(camGo, time, streng, 10, 90, true).OnComplete([self] {
    if (InputController* c = self.get()) c->OnDoneShakeCam();
  });
}

void InputController::OnDoneShakeCam() {
  onShakeCam = false;
  _canControl = true;
  if (eng::Camera* cam = eng::Camera::main(world())) cam->transform().SetPosition(kCameraHome);
}

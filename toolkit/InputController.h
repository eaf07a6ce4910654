#pragma once
// Touch-follow controller: moves `moveTarget` with the primary pointer, either riding above the
// finger (Follow) or copying the finger's movement at 1.3 times wherever it is (Point), kept in
// the box [_min, _max]. It also shakes the main camera, and while no shake runs lets the camera
// drift with the object at a twentieth of its horizontal position.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

enum class InputType : int { Follow = 0, Point = 1 };

class InputController : public eng::Component {
  QV_COMPONENT(InputController)
 public:
  InputType _inputType = InputType::Follow;
  float speed = 5;  // Follow: world units per second
  bool CanControlPermission = true;
  eng::Ref<eng::GameObject> moveTarget;
  eng::Vec3 _min{-3.4f, -5, 0};
  eng::Vec3 _max{3.4f, 4.2f, 0};

  // Tracking state of this frame.
  float _xPos = 0, _yPos = 0;
  bool _IsTouch = false;
  eng::Vec2 _TempVector2;
  eng::Vec3 _vecPos;
  float _LastXpos = 0, _LastYpos = 0;
  bool onShakeCam = false;
  bool _canControl = true;

  // The controller created last in the running world; null once it is destroyed, as a
  // destroyed controller reads, not the one created before it.
  static InputController* Instance();
  // While true and no camera shake runs, the main camera follows the moved object.
  static bool& ShakeCamOnMove();
  // Called every controlled frame with _IsTouch, when set.
  static std::function<void(bool)>& GetInputAction();

  eng::Vec2 touchPosition() const;
  void TouchMove();
  void MoveTo(eng::Transform& tf, eng::Vec3 position);
  void MoveQuickTo(eng::Transform& tf, eng::Vec3 position);
  void ShakeCamOnDam(float time, float streng, bool disableControl);
  void OnDoneShakeCam();
  void Reload() { _IsTouch = false; }

  void Describe(eng::Fields& f) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  eng::Vec3 Clamped(eng::Vec3 p) const;
};

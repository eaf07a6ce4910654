/*
 * Holds the per-frame and start-up code of the small level components; each works alone and shares
 * no state with the others.
 */
#include "toolkit/SmallBehaviours.h"

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

QV_REGISTER_COMPONENT(WeightObject);
QV_REGISTER_COMPONENT(Rotate);
QV_REGISTER_COMPONENT(DisableMe);
QV_REGISTER_COMPONENT(CameraAspect);
QV_REGISTER_COMPONENT(SelfDefine);

void Rotate::Start() { angle = transform().localEulerAngles(); }

void Rotate::Update() {
  // Accumulates in the field, so rotation set elsewhere after Start is overwritten.
  angle.y += kDegreesPerSecond * world().time().deltaTime;
  transform().SetLocalEulerAngles(angle);
}

void DisableMe::Update() {
  timer += world().time().deltaTime;
  if (timer >= timeLife) {
    timer = 0;
    gameObject()->SetActive(false);
  }
}

void CameraAspect::Awake() {
  eng::Input& in = world().Get<eng::Input>();
  if (in.screenHeight() <= 0) return;
  float a = static_cast<float>(in.screenWidth()) / static_cast<float>(in.screenHeight());
  eng::Camera* cam = gameObject()->GetComponent<eng::Camera>();
  if (!cam) cam = eng::Camera::main(world());
  // An aspect of 0.45 against 0.5625 scales the size by 1.25, so 5 becomes 6.25.
  if (cam && a > 0 && defaultAspect > a) cam->orthographicSize *= defaultAspect / a;
}

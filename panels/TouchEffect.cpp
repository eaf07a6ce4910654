/*
 * Polls the pointer each frame and turns a new press into a burst on the z = 0 plane, unless the
 * time scale is zero. Instance caches the component in the world's singleton slot.
 */
#include "panels/TouchEffect.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"

QV_REGISTER_COMPONENT(TouchEffect);

void TouchEffect::OnDestroy() {
  TouchEffect*& slot = world().Singleton<TouchEffect>();
  // Clears only its own entry, so that Instance never returns a destroyed object and another
  // component's entry survives.
  if (slot == this) slot = nullptr;
}

TouchEffect* TouchEffect::Instance() {
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  TouchEffect*& slot = w->Singleton<TouchEffect>();
  if (!slot) slot = w->FindObjectOfType<TouchEffect>();
  return slot;
}

void TouchEffect::Describe(eng::Fields& f) { f.Field("touchEffect", touchEffect); }

void TouchEffect::SetActive(bool isActive) {
  if (ParticleBurst* b = touchEffect.get()) b->gameObject()->SetActive(isActive);
}

void TouchEffect::EmitParticle(eng::Vec3 screenPos) {
  _effectPos = ScreenToWorldPlane(screenPos);
  if (ParticleBurst* b = touchEffect.get()) b->Emit(_effectPos, 1);
}

void TouchEffect::Update() {
  const eng::Input& input = eng::Input::current();
  if (!input.GetMouseButtonDown(0) || world().time().timeScale <= 0) return;
  if (input.touchCount() > 1) {
    // Bursts at every current touch, including fingers that were already down.
    for (const eng::Touch& t : input.touches()) EmitParticle(eng::Vec3{t.position, 0});
  } else {
    EmitParticle(input.mousePosition());
  }
}

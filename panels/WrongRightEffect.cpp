#include "panels/WrongRightEffect.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "shell/HomeScene.h"

QV_REGISTER_COMPONENT(WrongRightEffect);

namespace {
eng::Vec3 WorldOf(const eng::Ref<eng::GameObject>& marker) {
  eng::GameObject* g = marker.get();
  return g ? g->transform().position() : eng::Vec3{};
}

std::string Point(eng::Vec3 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}
}  // namespace

WrongRightEffect* WrongRightEffect::Instance() {
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  WrongRightEffect*& slot = w->Singleton<WrongRightEffect>();
  if (!slot) slot = w->FindObjectOfType<WrongRightEffect>();
  return slot;
}

void WrongRightEffect::Awake() {
  // On its own canvas the bursts draw through the main camera, as the level does.
  if (auto* canvas = gameObject()->GetComponent<eng::Canvas>(); canvas && !canvas->worldCamera)
    canvas->SetWorldCamera(eng::Camera::main(world()));
}

void WrongRightEffect::OnDestroy() {
  WrongRightEffect*& slot = world().Singleton<WrongRightEffect>();
  if (slot == this) slot = nullptr;
}

void WrongRightEffect::Describe(eng::Fields& f) {
  f.Field("wrongEffect", wrongEffect);
  f.Field("rightEffect", rightEffect);
}

void WrongRightEffect::Wrong() {
  _effectPos = ScreenToWorldPlane(eng::Input::current().mousePosition());
  if (ParticleBurst* b = wrongEffect.get()) b->Emit(_effectPos, 1);
}

void WrongRightEffect::Right() {
  const eng::Vec3 touch = ScreenToWorldPlane(eng::Input::current().mousePosition());
  eng::Vec3 left, right, top, bottom;
  if (HomeScene* home = HomeScene::Current()) {
    left = WorldOf(home->BoundLeft);
    right = WorldOf(home->BoundRight);
    top = WorldOf(home->BoundTop);
    bottom = WorldOf(home->BoundBottom);
  }
  eng::Debug::Log("Right effect touch " + Point(touch) + " BoundLeft " + Point(left) +
                  " BoundTop " + Point(top));
  // A touch outside the play area (or none, after a shake) bursts at the centre of the level.
  const bool inside =
      touch.x > left.x && touch.x < right.x && touch.y > bottom.y && touch.y < top.y;
  _effectPos = inside ? eng::Vec3{touch.x, touch.y, 0} : eng::Vec3{};
  if (ParticleBurst* b = rightEffect.get()) b->Emit(_effectPos, 1);
}

/*
 * Merges two touching drops into one. On contact a drop looks up its level's controller and acts
 * only if its index is the level's current choice, so the other drop's handler leaves the pair
 * alone. The survivor grows by a tween, and the level is told last.
 */
#include "toolkit/CollisionWater.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

QV_REGISTER_COMPONENT(CollisionWater);

namespace {

IWaterDropController* ControllerOn(eng::GameObject* g) {
  if (!g) return nullptr;
  for (auto& c : g->components())
    if (auto* w = dynamic_cast<IWaterDropController*>(c.get()); w && !c->destroyed()) return w;
  return nullptr;
}

void Grow(eng::GameObject* drop) {
  // Ends running tweens first, so growth counts from the scale at this moment: 1.0 goes to 1.1.
  eng::Tweens::KillTweensOf(drop);
  eng::Vec3 s = drop->transform().localScale();
  float d = CollisionWater::kGrowBy;
  eng::Tweens::Scale(drop, eng::Vec3{s.x + d, s.y + d, s.z + d}, CollisionWater::kGrowSeconds)
      .SetEase(eng::Ease::InBack);
}

}  // namespace

void CollisionWater::Describe(eng::Fields& f) {
  f.Field("controller", controller);
  f.Optional("controller");
  f.Field("currentChoice", currentChoice);
}

IWaterDropController* CollisionWater::Controller() const {
  // A set reference decides alone: without a live controller on its object the result is null and
  // no parent is searched.
  if (eng::GameObject* g = controller.get()) return ControllerOn(g);
  for (eng::GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (IWaterDropController* w = ControllerOn(g)) return w;
  return nullptr;
}

void CollisionWater::OnTriggerEnter2D(eng::Collider2D* other) {
  auto* drop = other->gameObject()->GetComponent<CollisionWater>();
  IWaterDropController* level = Controller();
  if (!drop || !level || currentChoice != level->CurrentChoice()) return;
  eng::GameObject* self = gameObject();
  eng::GameObject* them = drop->gameObject();
  if (self->transform().localScale().x >= them->transform().localScale().x) {
    eng::Tweens::KillTweensOf(them);
    them->SetActive(false);
    Grow(self);
  } else {
    Grow(them);
    self->SetActive(false);
  }
  level->WaterUnify();
}

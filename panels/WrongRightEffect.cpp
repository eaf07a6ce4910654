#include "panels/WrongRightEffect.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/BaseLevel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "shell/HomeScene.h"
#include "shell/MusicManager.h"

QV_REGISTER_COMPONENT(WrongRightEffect);

namespace {
eng::Vec3 WorldOf(const eng::Ref<eng::GameObject>& marker) {
  eng::GameObject* g = marker.get();
  return g ? g->transform().position() : eng::Vec3{};
}

void PlaySound(const std::string& name) {
  if (MusicManager* m = MusicManager::Instance())
    m->PlayOneShot(eng::AudioClip::Named(name), SourceAudio::Effect);
}

BaseLevel* LevelOf(eng::GameObject* go) {
  for (; go; go = go->parent())
    if (auto* level = go->GetComponent<BaseLevel>()) return level;
  return nullptr;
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
  f.Field("wrongSound", wrongSound);
  f.Field("rightSound", rightSound);
}

void WrongRightEffect::Wrong() {
  _effectPos = ScreenToWorldPlane(eng::Input::current().mousePosition());
  if (ParticleBurst* b = wrongEffect.get()) b->Emit(_effectPos, 1);
  PlaySound(wrongSound);
  Shake(WrongTarget());
}

eng::GameObject* WrongRightEffect::WrongTarget() {
  eng::GameObject* named = nextShake_.get();
  nextShake_ = nullptr;
  if (named) return named;
  eng::GameObject* tapped = nullptr;
  if (eng::EventSystem* es = eng::EventSystem::current())
    if (const eng::PointerEventData* d = es->currentPointerEventData())
      tapped = d->pointerPress ? d->pointerPress.get() : d->rawPointerPress.get();
  // A tap outside the level (a shake, a timer, a popup) shakes the level as a whole.
  BaseLevel* level = LevelOf(tapped);
  if (level && tapped != level->gameObject()) return tapped;
  if (!level) level = world().FindObjectOfType<BaseLevel>();
  return level ? level->gameObject() : nullptr;
}

void WrongRightEffect::Shake(eng::GameObject* go) {
  lastShaken_ = go;
  if (!go) return;
  // A sideways offset on top of wherever the object is: when the level moves it meanwhile (a
  // spring back, a drag) its place is taken as the new rest, so the shake never shifts it.
  struct State {
    float progress = 0;
    eng::Vec3 rest, written;  // rest: where it is without the shake
  };
  auto st = std::make_shared<State>();
  st->rest = st->written = go->transform().localPosition();
  eng::Ref<eng::GameObject> target(go);
  eng::Tweens::To<float>(
      go, [st] { return st->progress; },
      [st, target](float t) {
        st->progress = t;
        eng::GameObject* g = target.get();
        if (!g) return;
        const eng::Vec3 now = g->transform().localPosition();
        if (now.x != st->written.x || now.y != st->written.y || now.z != st->written.z)
          st->rest = now;  // moved by the level
        eng::Vec3 p = st->rest;
        // Exactly the rest at the end.
        if (t < 1) p.x += kShakeDistance * (1 - t) * std::sin(t * kShakeSwings * 3.14159265f);
        st->written = p;
        g->transform().SetLocalPosition(p);
      },
      1.f, kShakeSeconds)
      .SetEase(eng::Ease::Linear);
}

void WrongRightEffect::Right() {
  PlaySound(rightSound);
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

/*
 * Flies meteorites in a straight line and handles their contacts with the Earth or a shield.
 * SetMove chooses the direction and starts the timer that ends an undisturbed flight, Update moves
 * the object, and a trigger contact ends the flight early through Attacked. The Earth reacts to
 * the contact in its own handler, posting an event, showing its effect and hiding itself.
 */
#include "toolkit/MeteoriteObj.h"

#include "core/EventDispatcher.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "toolkit/Helper.h"
#include "toolkit/HitEffects.h"

using eng::Vec3;

QV_REGISTER_COMPONENT(PosSpawnMeteorite);
QV_REGISTER_COMPONENT(MeteoriteObj);
QV_REGISTER_COMPONENT(EarthLv84Obj);

namespace {

constexpr Vec3 kDown{0, -1, 0};

void DescribeHits(eng::Fields& f, std::string& tpl, std::vector<eng::Ref<eng::GameObject>>& pool,
                  eng::Ref<eng::GameObject>& parent) {
  f.Field("hitEffectTemplate", tpl);
  f.Field("poolHits", pool);
  f.Optional("poolHits");
  f.Field("parrentHit", parent);
  f.Optional("parrentHit");
}

}  // namespace

void MeteoriteObj::Describe(eng::Fields& f) {
  f.Field("speedMove", speedMove);
  DescribeHits(f, hitEffectTemplate, poolHits, parrentHit);
}

void MeteoriteObj::SetMove(TypePosSpawn type, Vec3 posSpawn, eng::GameObject* parent) {
  parrentHit = parent;
  IsMove = true;
  transform().SetPosition(posSpawn);
  // Angles clockwise from straight down: 90 is left, 180 up, 270 right.
  int from = 0, to = 0;
  switch (type) {
    case TypePosSpawn::Left:
      // Each side gets a quarter circle centred on its own direction, here 90 plus or minus 45.
      from = 45, to = 135;
      break;
    case TypePosSpawn::Right:
      from = 225, to = 315;
      break;
    case TypePosSpawn::Botton:
      from = 135, to = 225;
      break;
    // Top fills the remaining quarter, so it falls rather than hanging still.
    case TypePosSpawn::Top:
      // Written past 360 so that from stays below to; 405 is the same direction as 45, and the
      // middle, 360, is straight down.
      from = 315, to = 405;
      break;
  }
  float angle = static_cast<float>(eng::Random::Range(from, to));
  directionMove = Helper::GetDirectionFromAngle_2(kDown, angle, posSpawn);
  // The object may be destroyed before the timer fires, so the action holds a Ref and checks it.
  eng::Ref<eng::GameObject> self(gameObject());
  Helper::StartAction(
      this,
      [self] {
        if (eng::GameObject* g = self.get()) g->SetActive(false);
      },
      kLifeSeconds);
}

void MeteoriteObj::Update() {
  if (IsMove)
    transform().SetPosition(transform().position() +
                            directionMove * (speedMove * world().time().deltaTime));
}

eng::GameObject* MeteoriteObj::GetEffectHit() {
  return hiteffects::Show(world(), poolHits, hitEffectTemplate, parrentHit.get(),
                          transform().position());
}

void MeteoriteObj::Attacked() {
  // Keeps the meteorite still if it is activated again before the next SetMove.
  IsMove = false;
  GetEffectHit();
  // Ends the routines running on this object so that none carries over into a later flight when it
  // is reused.
  world().Get<eng::RoutineScheduler>().StopAll(gameObject());
  gameObject()->SetActive(false);
}

void MeteoriteObj::OnTriggerEnter2D(eng::Collider2D* other) {
  if (other->CompareTag("Earth") || other->CompareTag("shield")) Attacked();
}

void EarthLv84Obj::Describe(eng::Fields& f) {
  DescribeHits(f, hitEffectTemplate, poolHits, parrentHit);
}

eng::GameObject* EarthLv84Obj::GetEffectHit() {
  return hiteffects::Show(world(), poolHits, hitEffectTemplate, parrentHit.get(),
                          transform().position());
}

void EarthLv84Obj::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other->CompareTag("Meteorite")) return;
  EventDispatcherExtension::PostEvent(this, EventID::METEORITE_COLLISION_EARTH);
  GetEffectHit();
  gameObject()->SetActive(false);
}

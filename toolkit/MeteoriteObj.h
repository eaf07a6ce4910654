#pragma once
// The meteorite shower of level 84: spawn points, meteorites that fly from them, and the Earth
// they fall on.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

enum class TypePosSpawn : int { Left = 0, Right = 1, Botton = 2, Top = 3 };

class PosSpawnMeteorite : public eng::Component {
  QV_COMPONENT(PosSpawnMeteorite)
 public:
  TypePosSpawn typePosSpawn = TypePosSpawn::Left;
  void Describe(eng::Fields& f) override { f.Field("typePosSpawn", typePosSpawn); }
};

class MeteoriteObj : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(MeteoriteObj)
 public:
  static constexpr float kLifeSeconds = 1;

  bool IsMove = false;
  eng::Vec3 directionMove;
  float speedMove = 3;            // world units per second
  std::string hitEffectTemplate;  // resource path of the hit effect
  std::vector<eng::Ref<eng::GameObject>> poolHits;
  eng::Ref<eng::GameObject> parrentHit;

  // Starts a flight from a spawn point of that kind; the meteorite switches itself off 1 s
  // later. Left flies leftwards, Right rightwards, Botton upwards and Top downwards.
  void SetMove(TypePosSpawn typePosSpawn, eng::Vec3 posSpawn, eng::GameObject* parrentHit);
  // Hit: stops, shows a hit effect where it is, and switches itself off.
  void Attacked();
  eng::GameObject* GetEffectHit();

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void Describe(eng::Fields& f) override;

 protected:
  void Update() override;
};

class EarthLv84Obj : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(EarthLv84Obj)
 public:
  std::string hitEffectTemplate;
  std::vector<eng::Ref<eng::GameObject>> poolHits;
  eng::Ref<eng::GameObject> parrentHit;

  eng::GameObject* GetEffectHit();

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void Describe(eng::Fields& f) override;
};

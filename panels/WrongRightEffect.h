#pragma once
// Bursts where the player last touched: a wrong one always there, a right one there when the
// touch is inside the play area, else at the centre of the level.
#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "panels/ParticleBurst.h"

class WrongRightEffect : public eng::Component {
  QV_COMPONENT(WrongRightEffect)
 public:
  // The scene's effect (found on first use and kept), or null when the scene has none.
  static WrongRightEffect* Instance();

  eng::Ref<ParticleBurst> wrongEffect;
  eng::Ref<ParticleBurst> rightEffect;
  eng::Vec3 _effectPos{};

  void Wrong();
  void Right();

  void Describe(eng::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

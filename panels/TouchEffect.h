#pragma once
// A small burst at every tap while game time runs.
#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "panels/ParticleBurst.h"

class TouchEffect : public eng::Component {
  QV_COMPONENT(TouchEffect)
 public:
  // The scene's effect (found on first use and kept), or null when the scene has none.
  static TouchEffect* Instance();

  eng::Ref<ParticleBurst> touchEffect;
  eng::Vec3 _effectPos{};

  // Shows or hides the burst's object.
  void SetActive(bool isActive);
  // At a screen position (pixels, origin bottom-left).
  void EmitParticle(eng::Vec3 screenPos);

  void Describe(eng::Fields& f) override;

 protected:
  void OnDestroy() override;
  void Update() override;
};

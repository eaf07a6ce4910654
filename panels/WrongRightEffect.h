#pragma once
// Answer feedback. A wrong answer bursts where the player last touched, buzzes and shakes what
// was tapped (the level when the tap was not in it); a right one chimes at once and bursts at
// the touch when it is inside the play area, else at the centre of the level.
#include <string>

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
  std::string wrongSound = "wrong";  // built-in clips
  std::string rightSound = "right";

  static constexpr float kShakeSeconds = 0.35f;
  static constexpr float kShakeDistance = 14;  // canvas units, sideways
  static constexpr int kShakeSwings = 6;       // half swings

  void Wrong();
  void Right();
  // A move that is no answer: only a shake of go, so the player sees it was taken.
  void Nudge(eng::GameObject* go) { Shake(go); }
  // The next Wrong() shakes go instead of what was tapped (a typed answer's field).
  void ShakeOnNextWrong(eng::GameObject* go) { nextShake_ = go; }
  // What the last Wrong() shook, or null.
  eng::GameObject* lastShaken() const { return lastShaken_.get(); }

  void Describe(eng::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  eng::GameObject* WrongTarget();
  void Shake(eng::GameObject* go);
  eng::Ref<eng::GameObject> nextShake_, lastShaken_;
};

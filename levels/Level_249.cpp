// Level 249: light the campfire. The embers catch only when fanned: every sweep of the fan into
// them feeds the fire, and the sixth makes it blaze.
#include <string>

#include "core/BaseLevel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

class Level_249 : public BaseLevel {
  QV_COMPONENT(Level_249)
 public:
  eng::Ref<eng::Image> viewFire;
  std::string spFire1, spFire2, spFire3;
  // An emoji's native size is one small square, so each stage grows the laid-out picture instead.
  static constexpr float kGrow1 = 1.15f, kGrow2 = 1.35f, kGrow3 = 1.6f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, viewFire, spFire1, spFire2, spFire3);
  }

  // The breeze reached the embers for the `count`-th time.
  void Fanned(int count) {
    if (!viewFire || count < 3 || count > 6) return;
    auto stage = [this](const std::string& sprite, float grow) {
      viewFire->SetSprite(sprite);
      viewFire->transform().SetLocalScale(grow);
    };
    if (count == 3) viewFire->color = eng::Color{1, 1, 1, 1};
    if (count == 4) stage(spFire1, kGrow1);
    if (count == 5) stage(spFire2, kGrow2);
    if (count == 6) {
      stage(spFire3, kGrow3);
      RightAnswer();
    }
  }
};
QV_REGISTER_COMPONENT(Level_249);

// On the fan: counts each time it sweeps into what is tagged "Finish" (the embers).
class Level_249_Fire : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_249_Fire)
 public:
  eng::Ref<Level_249> level;
  int count = 0;

  void Describe(eng::Fields& f) override { QV_FIELDS(f, level, count); }
  void OnTriggerEnter2D(eng::Collider2D* other) override {
    if (!level || !other || !other->CompareTag("Finish")) return;
    level->Fanned(++count);
  }
};
QV_REGISTER_COMPONENT(Level_249_Fire);

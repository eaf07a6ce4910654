// Level 214: the dog's phone is locked. It knows its owner: the dog held for two seconds, like a
// finger on the sensor, unlocks it.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "levels/kit/Hold.h"

class Level_214 : public BaseLevel {
  QV_COMPONENT(Level_214)
 public:
  eng::Ref<eng::Image> imgSmartPhone;
  std::string spSmartPhone;
  bool isDown = false, isDone = false;
  float timeDown = 0;

  static constexpr float kHoldSeconds = 2;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, imgSmartPhone, spSmartPhone);
    hold_.DescribeArea(f, "OnDogDown", "OnDogUp");
  }

 protected:
  void Update() override {
    if (isDone) return;
    const bool unlocked = hold_.Tick(world().time().deltaTime);
    isDown = hold_.holding();
    timeDown = hold_.held();
    if (!unlocked) return;
    isDone = true;
    if (imgSmartPhone) imgSmartPhone->SetSprite(spSmartPhone);
    RightAnswer();
  }

 private:
  levelkit::HoldTimer hold_{kHoldSeconds};
};
QV_REGISTER_COMPONENT(Level_214);

// Level 205: make it night. A finger held on the sun covers it: two seconds of shade darken the
// whole sky. Letting go starts the count again.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "levels/kit/Hold.h"

class Level_205 : public BaseLevel {
  QV_COMPONENT(Level_205)
 public:
  eng::Ref<eng::Image> bgHide;
  float time = 0;
  bool isDown = false, isEnd = false;

  static constexpr float kHoldSeconds = 2;
  static constexpr eng::Color kNight{0, 0, 0, 0.5f};

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("bgHide", bgHide);
    hold_.DescribeArea(f, "OnClickDown", "OnClickUp");
  }

 protected:
  void Update() override {
    if (isEnd) return;
    const bool done = hold_.Tick(world().time().deltaTime);
    isDown = hold_.holding();
    time = hold_.held();
    if (!done) return;
    isEnd = true;
    if (bgHide) bgHide->color = kNight;
    RightAnswer();
  }

 private:
  levelkit::HoldTimer hold_{kHoldSeconds};
};
QV_REGISTER_COMPONENT(Level_205);

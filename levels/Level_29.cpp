// Level 29: help the cat fall asleep. Stroke it: a finger held on the cat for one second closes
// its eyes. Letting go starts the count again.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/Hold.h"

class Level_29 : public BaseLevel {
  QV_COMPONENT(Level_29)
 public:
  eng::Ref<eng::Image> theCat;
  std::string theCatOpenEye, theCatCloseEye;
  float timerHold = 0, timeNeedHold = 1;
  bool isHold = false, isEnd = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theCat", theCat);
    f.Field("theCatOpenEye", theCatOpenEye);
    f.Field("theCatCloseEye", theCatCloseEye);
    hold_.DescribeArea(f, "OnPointDown", "OnPointUp");
  }

  void RightAnswer() override {
    if (theCat) theCat->SetSprite(theCatCloseEye);
    isEnd = true;
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    timeNeedHold = 1;
    hold_.SetNeeded(timeNeedHold);
    if (theCat) theCat->SetSprite(theCatOpenEye);
  }

  void Update() override {
    BaseLevel::Update();
    if (isEnd) return;
    // The timer answers once, on the frame the held time reaches the need.
    const bool done = hold_.Tick(world().time().deltaTime);
    isHold = hold_.holding();
    timerHold = hold_.held();
    if (done) RightAnswer();
  }

 private:
  levelkit::HoldTimer hold_{1.0f};
};
QV_REGISTER_COMPONENT(Level_29);

// Level 98: help the tortoise to the finish. It gets there on its own; any tap on the scene is
// wrong and starts the level over.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"

class Level_98 : public BaseLevel {
  QV_COMPONENT(Level_98)
 public:
  float speedTurtle = 40;  // canvas units a second
  eng::Ref<eng::GameObject> turtleObj, finishObj;
  bool isRight = false;

  static constexpr float kFinishDistance = 0.34f;  // world units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, speedTurtle, turtleObj, finishObj);
    f.Method("OnClickEveryWhere", [this] {
      WrongAnswer();
      ResetAfterWrong();
    });
  }

  void RightAnswer() override {
    BaseLevel::RightAnswer();
    isRight = true;
  }

 protected:
  void Update() override {
    if (isRight || !turtleObj || !finishObj) return;
    eng::Transform& t = turtleObj->transform();
    eng::Vec3 p = t.localPosition();
    p.x += speedTurtle * world().time().deltaTime;
    t.SetLocalPosition(p);
    if (levelkit::WithinWorld(turtleObj.get(), finishObj.get(), kFinishDistance)) RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_98);

// Level 193: the door has two locks that open only together: hold both with two fingers, and
// lift one. One lock pressed alone is wrong.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/Hold.h"

class Level_193 : public BaseLevel {
  QV_COMPONENT(Level_193)
 public:
  eng::Ref<eng::GameObject> objO1, objO2;  // the open locks, hidden at start
  bool isEnd = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, objO1, objO2);
    areas_.DescribeAreas(f, "OnPointDown", "OnPointUp", [this](levelkit::HoldAll::Verdict v) {
      if (v == levelkit::HoldAll::Verdict::Wrong) return WrongAnswer();
      isEnd = true;
      for (eng::GameObject* o : {objO1.get(), objO2.get()})
        if (o) o->SetActive(true);
      RightAnswer();
    });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    areas_.Reset();
    isEnd = false;
    for (eng::GameObject* o : {objO1.get(), objO2.get()})
      if (o) o->SetActive(false);
  }

 private:
  levelkit::HoldAll areas_{2};
};
QV_REGISTER_COMPONENT(Level_193);

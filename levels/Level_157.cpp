// Level 157: the little boy is lost; bring him home. The stranger is not the one to take.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"

class Level_157 : public BaseLevel {
  QV_COMPONENT(Level_157)
 public:
  eng::Ref<eng::GameObject> childObj, houseObj;
  bool isEnd = false;

  static constexpr float kHomeDistance = 0.5f;  // world units, inclusive

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, childObj, houseObj);
    f.Method("WrongPlayer", [this] {
      if (!isEnd) WrongAnswer();
    });
  }

 protected:
  void Update() override {
    if (isEnd || !levelkit::WithinWorld(childObj.get(), houseObj.get(), kHomeDistance)) return;
    isEnd = true;
    childObj->SetActive(false);
    RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_157);

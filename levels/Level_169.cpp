// Level 169: lift the barbell above the line. There are two, one lying on the other, and OK
// wants both lifted (each at some time: lowering one again keeps it counted).
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "toolkit/DragUI.h"

class Level_169 : public BaseLevel {
  QV_COMPONENT(Level_169)
 public:
  eng::Ref<DragUI> barbell1, barbell2;
  eng::Ref<eng::GameObject> checkPoint;
  bool isDone1 = false, isDone2 = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, barbell1, barbell2, checkPoint);
    f.Method("OnclickCheckAnswer", [this] { isDone1&& isDone2 ? RightAnswer() : WrongAnswer(); });
    f.Method<eng::GameObject*>("SetZObj", [](eng::GameObject* g) {
      if (!g) return;
      auto p = g->transform().localPosition();
      g->transform().SetLocalPosition(eng::Vec3{p.x, p.y, 0});
    });
  }

 protected:
  void Update() override {
    if (!checkPoint) return;
    const float mark = checkPoint->transform().localPosition().y;
    if (barbell1 && barbell1->transform().localPosition().y > mark) isDone1 = true;
    if (barbell2 && barbell2->transform().localPosition().y > mark) isDone2 = true;
  }
};
QV_REGISTER_COMPONENT(Level_169);

// Level 215: feed the hungry boy. The food is under the cover: pulled down off the table, the
// cover slides away and both dishes can be brought to his mouth.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_215 : public BaseLevel {
  QV_COMPONENT(Level_215)
 public:
  eng::Ref<eng::GameObject> posEat;
  eng::Ref<DragUI> dragUI1, dragUI2, dragUI3;  // the cover, then the two dishes
  bool isDone1 = false, isDone2 = false;

  static constexpr float kOffTableY = -500;  // the cover's local y that uncovers the food
  static constexpr float kAwayY = -700;
  static constexpr float kAwaySeconds = 1;
  static constexpr float kEatDistance = 0.25f;  // world units, dish to the mouth

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, posEat, dragUI1, dragUI2, dragUI3);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (DragUI* food : {dragUI2.get(), dragUI3.get()})
      if (food) food->SetActiveDragNew(false);
  }

  void Update() override {
    if (!uncovered_ && dragUI1 && dragUI1->transform().localPosition().y <= kOffTableY) {
      uncovered_ = true;
      dragUI1->SetActiveDrag(false);
      for (DragUI* food : {dragUI2.get(), dragUI3.get()})
        if (food) food->SetActiveDragNew(true);
      // Off the card it is gone for good, not left over the buttons below.
      eng::GameObject* cover = dragUI1->gameObject();
      eng::Tweens::LocalMoveY(cover, kAwayY, kAwaySeconds).OnComplete([cover] {
        cover->SetActive(false);
      });
    }
    Eat(dragUI2.get(), isDone1);
    Eat(dragUI3.get(), isDone2);
    if (isDone1 && isDone2) RightAnswer();
  }

 private:
  void Eat(DragUI* food, bool& eaten) {
    if (eaten || !food || !levelkit::WithinWorld(food->gameObject(), posEat.get(), kEatDistance))
      return;
    eaten = true;
    food->SetActiveDrag(false);
    food->gameObject()->SetActive(false);
  }

  bool uncovered_ = false;
};
QV_REGISTER_COMPONENT(Level_215);

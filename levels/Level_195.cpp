// Level 195: fix the wall: the brick dropped near its gap slides in, and then it is right.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

// Turns a drop of gachDrag within kReach of posEnd into a slide onto it, and calls RightAnswer
// when the slide ends; a drop farther off changes nothing here.
class Level_195 : public BaseLevel {
  QV_COMPONENT(Level_195)
 public:
  eng::Ref<DragUI> gachDrag;  // the brick
  eng::Ref<eng::GameObject> posEnd;
  bool isDone = false;

  static constexpr float kReach = 0.2f, kSlideSeconds = 0.7f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, gachDrag, posEnd);
    f.Method("OnEndDragGach", [this] { OnEndDragGach(); });
  }

 private:
  void OnEndDragGach() {
    if (isDone || !gachDrag || !levelkit::WithinWorld(gachDrag->gameObject(), posEnd.get(), kReach))
      return;
    // Set before the slide, so another drop during its 0.7 seconds cannot start a second slide and
    // a second RightAnswer.
    isDone = true;
    gachDrag->SetActiveDrag(false);
    eng::Tweens::Move(gachDrag->gameObject(), posEnd->transform().position(), kSlideSeconds)
        .SetUpdate(true)
        .OnComplete([this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_195);

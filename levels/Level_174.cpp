// Level 174: the solar car will not start. Put the sun on its panel and it drives off.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

// Tests each frame whether the sun has come within reach of its mark, then latches isDone so the
// tweens start only once, and ends the drag. Two half-second tweens run side by side: one settles
// the sun on the mark, the other drives the car, and the end of the car's move gives the answer.
class Level_174 : public BaseLevel {
  QV_COMPONENT(Level_174)
 public:
  eng::Ref<eng::GameObject> tfCar, tfRotatorCar, tfCheckDone, tfCheckEnd;
  eng::Ref<DragUI> sun;
  bool isDone = false;

  static constexpr float kReach = 0.5f;  // world units, inclusive

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tfCar, tfRotatorCar, tfCheckDone, tfCheckEnd, sun);
  }

 protected:
  void Update() override {
    if (isDone || !sun || !tfCheckDone ||
        !levelkit::WithinWorld(sun->gameObject(), tfCheckDone.get(), kReach))
      return;
    isDone = true;
    sun->SetActiveDrag(false);
    eng::GameObject* s = sun->gameObject();
    eng::Tweens::Move(s, tfCheckDone->transform().position(), 0.5f).OnComplete([this, s] {
      s->SetParent(tfCheckDone.get());
    });
    if (tfRotatorCar) tfRotatorCar->transform().SetLocalEulerAngles(eng::Vec3{0, 0, -5});
    if (!tfCar || !tfCheckEnd) return RightAnswer();
    // The mark's local x becomes the car's local x, so the two line up only when their parents
    // share the same space.
    eng::Tweens::LocalMoveX(tfCar.get(), tfCheckEnd->transform().localPosition().x, 0.5f)
        .SetUpdate(true)
        .OnComplete([this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_174);

// Level 119: he badly needs the toilet, but the only door says "ladies". The dress on the sign
// is loose: take it off and the sign shows a man, so in he goes. Any drop away from where the
// dress started counts.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "toolkit/DragUI.h"

class Level_119 : public BaseLevel {
  QV_COMPONENT(Level_119)
 public:
  eng::Ref<eng::Image> man;
  eng::Ref<DragUI> vay;                  // the dress on the sign
  eng::Ref<eng::GameObject> posCheck;    // where the dress starts
  std::string spMan;                     // the man on his way in
  eng::Ref<eng::GameObject> posManGoWC;  // the door he walks to
  eng::Ref<eng::GameObject> posFixDoor;  // the hook the dress goes to
  bool isComplete = false;

  static constexpr float kSameSpot = 0.05f;  // world units: a drop this close did not move it
  static constexpr float kHangSeconds = 0.2f;
  static constexpr float kWalkSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, man, vay, posCheck, spMan, posManGoWC, posFixDoor);
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void CheckAnswer() {
    if (isComplete || !vay || !posCheck || !man || !posFixDoor || !posManGoWC) return;
    const eng::Vec3 a = vay->transform().position(), b = posCheck->transform().position();
    if (eng::Vec2{a.x - b.x, a.y - b.y}.Length() <= kSameSpot) {
      WrongAnswer();
      return;
    }
    isComplete = true;
    vay->SetActiveDrag(false);
    man->SetSprite(spMan);
    eng::Tweens::Move(vay->gameObject(), posFixDoor->transform().position(), kHangSeconds)
        .OnComplete([this] {
          eng::Tweens::Move(man->gameObject(), posManGoWC->transform().position(), kWalkSeconds)
              .OnComplete([this] {
                man->gameObject()->SetActive(false);
                RightAnswer();
              });
        });
  }

  void WrongAnswer() override {
    if (!isComplete) BaseLevel::WrongAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_119);

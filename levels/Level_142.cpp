// Level 142: scare the thief out of the house. The firecracker needs three taps to go off; the
// bang sends the thief running out of the door. The megaphone does not scare him (wrong), and a
// wrong move puts the count back to zero.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

class Level_142 : public BaseLevel {
  QV_COMPONENT(Level_142)
 public:
  int countBoom = 0;
  eng::Ref<eng::Image> imgBoom;
  std::string spBoom;
  bool isDoneBoom = false;
  eng::Ref<eng::GameObject> thief, rightDoor;

  static constexpr int kPresses = 3;
  static constexpr float kBangScale = 1.5f;
  static constexpr float kBangSeconds = 1;
  static constexpr float kRunSeconds = 0.7f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, imgBoom, spBoom, thief, rightDoor);
    f.Method("Boom", [this] { Boom(); });
    f.Method("OnclickDone", [this] { OnclickDone(); });
  }

  void Boom() {
    if (++countBoom < kPresses || banged_) return;
    banged_ = true;  // later presses change nothing: the thief runs once
    if (imgBoom) {
      imgBoom->SetSprite(spBoom);
      imgBoom->transform().SetLocalScale({kBangScale, kBangScale, kBangScale});
    }
    // Bound to the level object, so a reset or a level change ends it.
    eng::Timer::Once(gameObject(), kBangSeconds, [this] {
      if (imgBoom) imgBoom->gameObject()->SetActive(false);
      isDoneBoom = true;
    });
    if (!thief || !rightDoor) return RightAnswer();
    eng::Tweens::Move(thief.get(), rightDoor->transform().position(), kRunSeconds)
        .SetUpdate(true)
        .OnComplete([this] {
          if (thief) thief->SetActive(false);
          RightAnswer();
        });
  }

  void OnclickDone() {
    if (!isDoneBoom && !banged_) WrongAnswer();
  }

  void WrongAnswer() override {
    if (banged_) return;
    countBoom = 0;
    BaseLevel::WrongAnswer();
  }

 private:
  bool banged_ = false;
};
QV_REGISTER_COMPONENT(Level_142);

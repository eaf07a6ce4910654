// Level 196: the keeper stops every kick, unless he is given the shoe first: busy putting it on,
// he lets the ball past him. Kicked without that, the ball flies straight into his hands.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/kit/DelayedReset.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerFrame.h"
#include "toolkit/DragUI.h"

// Decides the kick by whether the shoe reached toPosCenter first. Until then a per-frame watch
// compares tfShue with that spot; a hit sets isEnd, fixes the shoe there and ends the watch.
// OnclickShoot reads isEnd once and sends the ball to toPosLeft for a win or to toPosCenter for a
// loss, with the verdict given when the ball arrives.
class Level_196 : public BaseLevel {
  QV_COMPONENT(Level_196)
 public:
  eng::Ref<eng::Image> imgPlayer, imgDefense;
  eng::Ref<eng::GameObject> toPosLeft, toPosCenter, tfBall, tfShue, objShue;
  std::string spDefense, spPlayer;
  eng::Ref<DragUI> dragShue;
  bool isEnd = false;  // the shoe is placed

  static constexpr float kReach = 0.25f, kShotSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, imgPlayer, imgDefense, toPosLeft, toPosCenter, tfBall, tfShue, objShue, spDefense,
              spPlayer, dragShue);
    f.Method("OnclickShoot", [this] { OnclickShoot(); });
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    reset_.After(this, levelkit::kResetDelay);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    watch_ = levelkit::EachFrame(gameObject(), [this] {
      if (isEnd || !levelkit::WithinWorld(tfShue.get(), toPosCenter.get(), kReach)) return;
      isEnd = true;
      watch_.Dispose();
      Show(imgDefense.get(), spDefense);
      tfShue->transform().SetParent(&toPosCenter->transform(), false);
      // A local position is relative to the parent, so this must follow SetParent: zero then puts
      // the shoe exactly on toPosCenter.
      tfShue->transform().SetLocalPosition(eng::Vec3{0, 0, 0});
      if (dragShue) dragShue->SetActiveDrag(false);
    });
  }

 private:
  static void Show(eng::Image* img, const std::string& sprite) {
    if (img) img->SetSprite(sprite);
  }

  void OnclickShoot() {
    if (shot_ || !tfBall) return;
    shot_ = true;
    Show(imgPlayer.get(), spPlayer);
    // Copied at the kick, because the watch can still set isEnd while the ball flies, and the
    // verdict must match the target chosen here.
    const bool placed = isEnd;
    if (!placed) {
      if (tfShue) tfShue->SetActive(false);
      if (objShue) objShue->SetActive(true);
    }
    eng::GameObject* to = placed ? toPosLeft.get() : toPosCenter.get();
    if (!to) return;
    eng::Tweens::Move(tfBall.get(), to->transform().position(), kShotSeconds)
        .OnComplete([this, placed] {
          // With the shoe placed this sprite is already showing; on a loss it first appears here,
          // as the ball arrives.
          Show(imgDefense.get(), spDefense);
          placed ? RightAnswer() : WrongAnswer();
        });
  }

  bool shot_ = false;  // one kick per try
  eng::Subscription watch_;
  levelkit::DelayedReset reset_;
};
QV_REGISTER_COMPONENT(Level_196);

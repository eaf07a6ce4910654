// Level 181: finish the snowman. The "moon" in the sky is its head: brought onto the body, it
// sticks, and the finished snowman slides to the middle.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerFrame.h"
#include "toolkit/DragUI.h"

class Level_181 : public BaseLevel {
  QV_COMPONENT(Level_181)
 public:
  eng::Ref<DragUI> tfCream, tfHead;
  eng::Ref<eng::GameObject> tfCheckDone;  // where the head sits on the body
  bool isDone = false;

  static constexpr float kReach = 0.25f;  // world units
  static constexpr float kToMiddleSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tfCream, tfHead, tfCheckDone);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // Either piece may be carried to the other, so the test runs whoever is dragged.
    watch_ = levelkit::EachFrame(gameObject(), [this] {
      if (isDone || !tfHead || !tfCream || !tfCheckDone) return;
      if (!levelkit::WithinWorld(tfHead->gameObject(), tfCheckDone.get(), kReach)) return;
      isDone = true;
      watch_.Dispose();
      eng::Transform& head = tfHead->transform();
      head.SetParent(&tfCheckDone->transform(), false);
      head.SetLocalPosition(eng::Vec3{0, 0, 0});
      tfHead->SetActiveDrag(false);
      tfCream->SetActiveDrag(false);
      eng::Tweens::Move(tfCream->gameObject(), eng::Vec3{0, 0, 0}, kToMiddleSeconds)
          .OnComplete([this] { RightAnswer(); });
    });
  }

 private:
  eng::Subscription watch_;
};
QV_REGISTER_COMPONENT(Level_181);

// Level 172: launch the rocket. Carry the flame to its engine.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_172 : public BaseLevel {
  QV_COMPONENT(Level_172)
 public:
  eng::Ref<eng::GameObject> tfRocket, tfCheckDone;
  eng::Ref<DragUI> fire;
  bool isDone = false;

  static constexpr float kReach = 0.5f;  // world units, inclusive
  static constexpr float kRocketY = 100;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tfRocket, tfCheckDone, fire);
  }

 protected:
  void Update() override {
    if (isDone || !fire || !tfCheckDone ||
        !levelkit::WithinWorld(fire->gameObject(), tfCheckDone.get(), kReach))
      return;
    isDone = true;
    fire->SetActiveDrag(false);
    eng::GameObject* flame = fire->gameObject();
    // The flame sits in the engine first, so that it rides up with the rocket.
    eng::Tweens::Move(flame, tfCheckDone->transform().position(), 0.5f).OnComplete([this, flame] {
      flame->SetParent(tfCheckDone.get());
      if (!tfRocket) return RightAnswer();
      eng::Tweens::LocalMoveY(tfRocket.get(), kRocketY, 0.5f).OnComplete([this] { RightAnswer(); });
    });
  }
};
QV_REGISTER_COMPONENT(Level_172);

// Level 237: buy a sweet with no money in hand. The piggy bank holds a coin: turned upside down
// and shaken, it drops the coin, which then goes into the sweet machine's slot.
#include <string>

#include "core/BaseLevel.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PointTurn.h"
#include "toolkit/DeviceGestures.h"
#include "toolkit/DragUI.h"

class Level_237 : public BaseLevel {
  QV_COMPONENT(Level_237)
 public:
  eng::Ref<DragUI> dragUI1;                       // the coin
  eng::Ref<eng::GameObject> tfCheckLock, tfDrop;  // the slot; where the dropped coin lands
  eng::Ref<eng::GameObject> player;               // the piggy bank
  bool isSwap = false, isShake = false, isDone1 = false;
  eng::Vec3 shakeDir;
  static constexpr float kNear = 0.5f;
  // The coin falls a short way on the card and can be picked up straight after.
  static constexpr float kDropSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, tfCheckLock, tfDrop, player);
    f.Method("TouchKimDai", [this] { turn_.Touch(); });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (dragUI1) dragUI1->SetActiveDragNew(false);
  }

  void Update() override {
    if (player && !isSwap && turn_.Update(world(), player->transform())) isSwap = true;
    if (!isSwap || isShake) return;
    const bool keyA = eng::Input::current().GetKeyUp("A");
    if (keyA)
      eng::Debug::Log("isSwap " + std::to_string(isSwap) + " isShake " + std::to_string(isShake));
    if (keyA || DeviceGestures::ShakeTest(shakeDir, DeviceGestures::kShakeHard)) Shaken();
  }

 private:
  void Shaken() {
    isShake = true;
    if (!dragUI1) return;
    eng::GameObject* coin = dragUI1->gameObject();
    auto ready = [this] {
      dragUI1->SetActiveDragNew(true);
      watch_ =
          levelkit::NearWatch::Start(gameObject(), dragUI1->gameObject(), tfCheckLock.get(),
                                     {.distance = kNear, .stopDrag = true, .snap = true}, [this] {
                                       isDone1 = true;
                                       RightAnswer();
                                     });
    };
    if (!tfDrop) return ready();
    eng::Tweens::Move(coin, tfDrop->transform().position(), kDropSeconds).OnComplete(ready);
  }

  levelkit::PointTurn turn_{180, 200};
  levelkit::NearWatch watch_;
};
QV_REGISTER_COMPONENT(Level_237);

// Level 164: someone stole the ring. Shake the phone: it falls out of the thief's pocket, and
// only then can he be caught.
#include "core/BaseLevel.h"
#include "core/Constants.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "toolkit/DeviceGestures.h"

class Level_164 : public BaseLevel {
  QV_COMPONENT(Level_164)
 public:
  eng::Ref<eng::Button> thief, thief_2;
  eng::Ref<eng::Image> ring;
  bool isShake = false, isEnd = false;
  eng::Vec3 shakeDir;

  static constexpr float kRingY = -360;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, thief, thief_2, ring);
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void CheckAnswer() { isShake ? RightAnswer() : WrongAnswer(); }

  void RightAnswer() override {
    BaseLevel::RightAnswer();
    isEnd = true;
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(thief_2.get(), [this] { WrongAnswer(); });
    levelkit::OnClick(thief.get(), [this] { CheckAnswer(); });
  }

  void Update() override {
    if (isEnd || !DeviceGestures::ShakeTest(shakeDir, DeviceGestures::kShakeHard)) return;
    eng::Debug::Log(StringHelper::StringColor("Shakeeeeeeeeee", ColorString::red));
    // Readings stay strong for several frames; the ring falls once.
    if (isShake) return;
    isShake = true;
    if (!ring) return;
    eng::Tweens::LocalMoveY(ring->gameObject(), kRingY, 1);
    eng::Tweens::Scale(ring->gameObject(), 1, 1);
  }
};
QV_REGISTER_COMPONENT(Level_164);

// Level 44: make the cows jump. A hard shake of the phone does it, once.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "toolkit/DeviceGestures.h"

class Level_44 : public BaseLevel {
  QV_COMPONENT(Level_44)
 public:
  std::vector<eng::Ref<eng::Image>> Cows;
  std::vector<std::string> sprCows;  // element 1: the jumping cow
  std::vector<eng::Ref<eng::GameObject>> Stars;
  eng::Vec3 shakeDir;

  static constexpr float kJump = 120;  // canvas units
  static constexpr float kJumpSeconds = 0.6f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("Cows", Cows);
    f.Field("sprCows", sprCows);
    f.Field("Stars", Stars);
  }

 protected:
  void Update() override {
    // A long shake keeps reading high: only its first frame counts.
    if (shaken_ || !DeviceGestures::ShakeTest(shakeDir, DeviceGestures::kShakeHarder)) return;
    shaken_ = true;
    for (auto& cow : Cows) {
      if (!cow) continue;
      if (sprCows.size() > 1) cow->SetSprite(sprCows[1]);
      eng::Tweens::PunchPosition(cow->gameObject(), eng::Vec3{0, kJump, 0}, kJumpSeconds, 2, 0);
    }
    for (auto& s : Stars)
      if (s) s->SetActive(true);
    RightAnswer();
  }

 private:
  bool shaken_ = false;
};
QV_REGISTER_COMPONENT(Level_44);

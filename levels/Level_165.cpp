// Level 165: make an earthquake. Each shake of the phone knocks one house down; OK is right
// once all three are down.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "toolkit/DeviceGestures.h"

class Level_165 : public BaseLevel {
  QV_COMPONENT(Level_165)
 public:
  std::vector<eng::Ref<eng::Image>> lsHouse;
  std::vector<std::string> lsSprite;  // the ruined houses, by index
  int coutDestroy = 0;
  eng::Ref<eng::GameObject> map;
  eng::Vec3 posStart;

  static constexpr int kHouses = 3;
  // One shake of the phone keeps the readings strong for a while; after it shakes the town,
  // readings are not taken again for this long, so one shake ruins one house.
  static constexpr float kShakeGap = 0.6f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, lsHouse, lsSprite, map);
    f.Method("ShakeBG", [this] { ShakeBG(); });
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void ShakeBG() {
    if (map) {
      eng::Tweens::KillTweensOf(map.get());
      map->transform().SetPosition(posStart);
      eng::Tweens::PunchPosition(map.get(), eng::Vec3{30, 30, 0}, 0.2f, 10, 1).SetLoops(2);
    }
    if (coutDestroy >= kHouses) return;
    const size_t i = static_cast<size_t>(coutDestroy);
    if (i < lsHouse.size() && lsHouse[i] && i < lsSprite.size()) lsHouse[i]->SetSprite(lsSprite[i]);
    ++coutDestroy;
  }

  void CheckAnswer() { coutDestroy < kHouses ? WrongAnswer() : RightAnswer(); }

 protected:
  void Start() override {
    BaseLevel::Start();
    coutDestroy = 0;
    if (map) posStart = map->transform().position();
  }

  void Update() override {
    quiet_ -= world().time().deltaTime;
    eng::Vec3 reading;
    const bool shaking = DeviceGestures::ShakeTest(reading, DeviceGestures::kShakeHard);
    if (!shaking || wasShaking_ || quiet_ > 0) {
      wasShaking_ = shaking;
      return;
    }
    wasShaking_ = true;
    quiet_ = kShakeGap;
    ShakeBG();
  }

 private:
  bool wasShaking_ = false;
  float quiet_ = 0;
};
QV_REGISTER_COMPONENT(Level_165);

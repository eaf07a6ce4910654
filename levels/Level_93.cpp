// Level 93: the cat has a nightmare. Taps on it or on the dream are wrong; shaking the phone
// wakes it.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "toolkit/DeviceGestures.h"

class Level_93 : public BaseLevel {
  QV_COMPONENT(Level_93)
 public:
  eng::Ref<eng::Button> catSleep, nightMare;
  eng::Ref<eng::GameObject> catWakeUp;
  bool isShake = false, isEnd = false;
  eng::Vec3 shakeDir;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, catSleep, nightMare, catWakeUp);
  }

  void RightAnswer() override {
    BaseLevel::RightAnswer();
    isEnd = true;  // ends the shake test: later shakes do nothing
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (catWakeUp) catWakeUp->SetActive(false);
    Show(nightMare.get(), true);
    Show(catSleep.get(), true);
    levelkit::OnClick(catSleep.get(), [this] { WrongAnswer(); });
    levelkit::OnClick(nightMare.get(), [this] { WrongAnswer(); });
  }

  void Update() override {
    if (isEnd) return;
    if (!DeviceGestures::ShakeTest(shakeDir, DeviceGestures::kShakeHarder)) return;
    isShake = true;
    if (catWakeUp) catWakeUp->SetActive(true);
    Show(nightMare.get(), false);
    Show(catSleep.get(), false);
    RightAnswer();
  }

 private:
  static void Show(eng::Button* b, bool on) {
    if (b) b->gameObject()->SetActive(on);
  }
};
QV_REGISTER_COMPONENT(Level_93);

// Level 40: how many coconuts? Two hang in sight and two hide in the leaves: shaking the palm
// brings all four down, and only then is 4 the answer. A shake sets the picker back to 0.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/NumberPicker.h"
#include "toolkit/DeviceGestures.h"

class Level_40 : public BaseLevel {
  QV_COMPONENT(Level_40)
 public:
  eng::Ref<eng::Button> btOK, btNext, btPre;
  eng::Ref<eng::Text> txtNumber;
  int resultAnswer = 4;
  std::vector<eng::Ref<eng::TweenAnimation>> Coconuts;
  bool isShake = false;
  eng::Vec3 shakeDir;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("btOK", btOK);
    f.Field("btNext", btNext);
    f.Field("btPre", btPre);
    f.Field("txtNumber", txtNumber);
    f.Field("Coconuts", Coconuts);
  }

  int answer() const { return picker_.value(); }

 protected:
  void Start() override {
    BaseLevel::Start();
    picker_.Attach(txtNumber.get());
    picker_.BindButtons(btNext.get(), btPre.get());
    levelkit::OnClick(btOK.get(), [this] {
      if (isShake && picker_.value() == resultAnswer)
        RightAnswer();
      else
        WrongAnswer();
    });
  }

  void Update() override {
    if (isShake || !DeviceGestures::ShakeTest(shakeDir, DeviceGestures::kShakeHarder)) return;
    isShake = true;
    for (auto& c : Coconuts) {
      if (!c) continue;
      if (c->gameObject()->activeSelf())
        c->Play();
      else
        c->gameObject()->SetActive(true);  // plays its fall as it wakes
    }
    picker_.Set(0);
  }

 private:
  levelkit::NumberPicker picker_;
};
QV_REGISTER_COMPONENT(Level_40);

// Level 31: which bottle is the fizzy one? They look alike until the phone is shaken: the fizzy
// one foams, and only then is it right.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "toolkit/DeviceGestures.h"

class Level_31 : public BaseLevel {
  QV_COMPONENT(Level_31)
 public:
  eng::Ref<eng::Button> theBolt_2, theBolt_3, theBolt_4, theBolt;
  eng::Ref<eng::Image> bot;  // the foam
  bool isShake = false, isEnd = false;
  eng::Vec3 shakeDir;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theBolt_2", theBolt_2);
    f.Field("theBolt_3", theBolt_3);
    f.Field("theBolt_4", theBolt_4);
    f.Field("theBolt", theBolt);
    f.Field("bot", bot);
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void CheckAnswer() {
    if (isEnd) return;
    if (isShake)
      RightAnswer();
    else
      WrongAnswer();
  }

  void RightAnswer() override {
    BaseLevel::RightAnswer();
    isEnd = true;  // stops the shake test
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (bot) bot->gameObject()->SetActive(false);
    for (auto* wrong : {&theBolt_3, &theBolt_2, &theBolt_4})
      levelkit::OnClick(wrong->get(), [this] { WrongAnswer(); });
    levelkit::OnClick(theBolt.get(), [this] { CheckAnswer(); });
  }

  void Update() override {
    BaseLevel::Update();
    if (isEnd) return;
    if (DeviceGestures::ShakeTest(shakeDir, DeviceGestures::kShakeHard)) {
      isShake = true;
      if (bot) bot->gameObject()->SetActive(true);
    }
  }
};
QV_REGISTER_COMPONENT(Level_31);

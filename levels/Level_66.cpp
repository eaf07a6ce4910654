// Level 66: find the bee hidden in the flower bed. A hint draws a circle round it instead of
// opening the hint panel; finding it draws the same circle.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/Reveal.h"

class Level_66 : public BaseLevel {
  QV_COMPONENT(Level_66)
 public:
  eng::Ref<eng::Button> theBee;
  eng::Ref<eng::Image> imgCircle;  // drawn round the bee

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theBee, imgCircle);
  }

  void RightAnswer() override {
    DrawCircle();
    BaseLevel::RightAnswer();
  }

  // The circle is the hint: it shows where the bee is, but only a tap on it solves the level.
  void UseHint() override {
    levelkit::SpendHintWithoutPanel(*this);
    DrawCircle();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(theBee.get(), [this] { RightAnswer(); });
  }

 private:
  void DrawCircle() {
    if (imgCircle) eng::Tweens::KillTweensOf(imgCircle->gameObject());
    reveal_.Fill(imgCircle.get(), levelkit::kFillRevealSeconds, {},
                 levelkit::Reveal::Again::Restart);
  }
  levelkit::Reveal reveal_;
};
QV_REGISTER_COMPONENT(Level_66);

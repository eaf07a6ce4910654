// Level 23: find the little dot. It hides among the ladybug's spots; a tap on it fills in the
// success mark, and the finished fill answers. A tap during the fill starts it again.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/Reveal.h"

class Level_23 : public BaseLevel {
  QV_COMPONENT(Level_23)
 public:
  eng::Ref<eng::Button> theDot;
  eng::Ref<eng::Image> successImg;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theDot", theDot);
    f.Field("successImg", successImg);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (successImg) successImg->SetFillAmount(0);
    levelkit::OnClick(theDot.get(), [this] {
      if (solved_) return;
      fill_.Fill(
          successImg.get(), levelkit::kFillRevealSeconds,
          [this] {
            solved_ = true;
            RightAnswer();
          },
          levelkit::Reveal::Again::Restart);
    });
  }

 private:
  levelkit::Reveal fill_;
  bool solved_ = false;
};
QV_REGISTER_COMPONENT(Level_23);

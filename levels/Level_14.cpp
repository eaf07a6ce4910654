// Level 14: find the 8 among the 3s. Its hint is drawn in the scene: a ring fills in around it.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/Reveal.h"

class Level_14 : public BaseLevel {
  QV_COMPONENT(Level_14)
 public:
  eng::Ref<eng::Button> num8;    // right
  eng::Ref<eng::Image> HintImg;  // filled from empty when a hint is spent

  static constexpr float kRevealSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("num8", num8);
    f.Field("HintImg", HintImg);
  }

  // No hint panel: the picture in the scene is the hint, replayed from empty on every use.
  void UseHint() override {
    levelkit::SpendHintWithoutPanel(*this);
    reveal_.Fill(HintImg.get(), kRevealSeconds, {}, levelkit::Reveal::Again::Restart);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(num8.get(), [this] { RightAnswer(); });
  }

 private:
  levelkit::Reveal reveal_;
};
QV_REGISTER_COMPONENT(Level_14);

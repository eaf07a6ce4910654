// Level 143: find the mouse in the kitchen: it hides behind the cheese with only its tail and
// ears showing. A tap on it circles it and wins; the hint circles it without the hint panel.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/Reveal.h"

class Level_143 : public BaseLevel {
  QV_COMPONENT(Level_143)
 public:
  eng::Ref<eng::Image> imgHint;  // the ring around the mouse, filled from empty

  static constexpr float kRevealSeconds = 0.7f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("imgHint", imgHint);
  }

  void CheckRightAnswer() {
    if (rightAnswered()) return;
    if (!imgHint || imgHint->fillAmount > 0) return RightAnswer();
    reveal_.Fill(imgHint.get(), kRevealSeconds, [this] { RightAnswer(); });
  }

  void UseHint() override {
    levelkit::SpendHintWithoutPanel(*this);
    if (!imgHint) return;
    imgHint->SetFillAmount(0);
    reveal_.Fill(imgHint.get(), kRevealSeconds, {}, levelkit::Reveal::Again::Restart);
  }

 private:
  levelkit::Reveal reveal_;
};
QV_REGISTER_COMPONENT(Level_143);

// The hidden mouse: its tap is the level's check.
class Level_143_Player : public eng::Component {
  QV_COMPONENT(Level_143_Player)
 public:
  eng::Ref<Level_143> level_Current;
  void Describe(eng::Fields& f) override { f.Field("level_Current", level_Current); }

 protected:
  void Start() override {
    levelkit::OnClick(gameObject(), [this] {
      if (level_Current) level_Current->CheckRightAnswer();
    });
  }
};
QV_REGISTER_COMPONENT(Level_143_Player);

// Level 185: break the board. A hit with the gauge short of full only hurts; the gauge can be
// pulled to full by hand first.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "levels/LevelKit.h"
#include "levels/kit/DelayedReset.h"

class Level_185 : public BaseLevel {
  QV_COMPONENT(Level_185)
 public:
  eng::Ref<eng::Image> imgPlayer, imgWood;
  std::string spPlayer, spWood;  // the hitting player, the broken board
  eng::Ref<eng::Button> btnPower;
  eng::Ref<eng::Scrollbar> scrollbar;  // the power gauge
  bool isDone = false;                 // the gauge is full
  bool isEnd = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, imgPlayer, imgWood, spPlayer, spWood, btnPower, scrollbar);
    f.Method("CheckDone", [this] { isDone = scrollbar && scrollbar->value == 1.0f; });
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    reset_.After(this, levelkit::kResetDelay);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (btnPower) btnPower->onClick.RemoveAllListeners();
    levelkit::OnClick(btnPower.get(), [this] { OnclickDone(); });
  }

 private:
  // The pictures keep their laid-out sizes: an emoji's native size is a fixed small square.
  void OnclickDone() {
    if (isEnd) return;
    isEnd = true;
    if (imgPlayer) imgPlayer->SetSprite(spPlayer);
    if (isDone) {
      if (imgWood) imgWood->SetSprite(spWood);
      RightAnswer();
    } else {
      WrongAnswer();
    }
  }

  levelkit::DelayedReset reset_;
};
QV_REGISTER_COMPONENT(Level_185);

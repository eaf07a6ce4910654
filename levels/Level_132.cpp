// Level 132: defeat the monster by rubbing out its health bar with the eraser. Each 0.2 s of
// rubbing the bar while the eraser is held fades it a little; the fifth step wipes it away and
// the monster falls. Dropping the eraser before that is wrong (what was rubbed stays rubbed).
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/Wipe.h"

class Level_132 : public BaseLevel {
  QV_COMPONENT(Level_132)
 public:
  eng::Ref<eng::Image> HP_Img, monster;
  std::string monsterDieSpr;
  int currentClear = 0;
  bool isChoiceEraser = false;
  bool isDone = false;

  static constexpr int kSteps = 5;
  static constexpr float kFadePerStep = 0.2f;
  static constexpr float kDieDelay = 0.4f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, HP_Img, monster, monsterDieSpr);
    f.Method<bool>("OnDragEraser", [this](bool on) { OnDragEraser(on); });
    f.Method("OnEndDrag", [this] { OnEndDrag(); });
  }

  void OnDragEraser(bool isEraser) { isChoiceEraser = isEraser; }

  void OnEndDrag() {
    if (isDone) return;
    isChoiceEraser = false;
    WrongAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // The bar's collider sits on the object named "HP" (HP_Img's).
    wipe_ = levelkit::Wipe::Start(
        gameObject(), {.name = "HP", .steps = kSteps},
        [this](int n) {
          currentClear = n;
          if (n < kSteps && HP_Img) HP_Img->color = {1, 1, 1, 1 - kFadePerStep * n};
        },
        [this] { Die(); });
    wipe_.SetPaused([this] { return !isChoiceEraser; });
  }

 private:
  void Die() {
    isDone = true;
    if (HP_Img) HP_Img->gameObject()->SetActive(false);
    if (monster) monster->SetSprite(monsterDieSpr);
    eng::Timer::Once(gameObject(), kDieDelay, [this] { RightAnswer(); });
  }

  levelkit::Wipe wipe_;
};
QV_REGISTER_COMPONENT(Level_132);

// Level 190: a kiss turns the frog into a prince; tapping him then is right, tapping the frog
// before is wrong.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

// Binds the frog's button to a verdict that reads isDone at the moment of the tap, so one listener
// serves both frog and prince. OnDragLip sets isDone as soon as the lips come within
// kKissDistance, then plays the kiss and swaps the picture when the tween ends.
class Level_190 : public BaseLevel {
  QV_COMPONENT(Level_190)
 public:
  eng::Ref<eng::Button> lipBtn;  // dragged
  eng::Ref<eng::Button> FrogBtn;
  std::string PrinceSpr;
  bool isDone = false;

  static constexpr float kKissDistance = 0.2f;  // world units
  static constexpr float kKissScale = 1.2f, kKissSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, lipBtn, FrogBtn, PrinceSpr);
    f.Method("OnDragLip", [this] { OnDragLip(); });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (FrogBtn) FrogBtn->onClick.RemoveAllListeners();
    levelkit::OnClick(FrogBtn.get(), [this] { isDone ? RightAnswer() : WrongAnswer(); });
  }

 private:
  void OnDragLip() {
    if (isDone || !lipBtn || !FrogBtn) return;
    eng::GameObject* lips = lipBtn->gameObject();
    if (!levelkit::WithinWorld(lips, FrogBtn->gameObject(), kKissDistance)) return;
    // Set before the tween, so further drag events cannot start a second kiss. A tap on the frog
    // is right from here on, even in the half second before the prince appears.
    isDone = true;
    if (auto* drag = lips->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    eng::Tweens::Scale(lips, kKissScale, kKissSeconds)
        .SetEase(eng::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([this] {
          // Both buttons are tested again because this runs kKissSeconds after the checks above.
          if (lipBtn) lipBtn->gameObject()->SetActive(false);
          if (FrogBtn)
            if (auto* img = FrogBtn->gameObject()->GetComponent<eng::Image>())
              img->SetSprite(PrinceSpr);
        });
  }
};
QV_REGISTER_COMPONENT(Level_190);

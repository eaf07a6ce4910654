// Level 14: find the 8 among the 3s. Its hint is drawn in the scene: a ring fills in around it.
#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"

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
    if (!DataManager::SuggestedHint()) {
      DataManager::SetSuggestedHint(true);
      DisposeHand();
    }
    eng::Image* img = HintImg.get();
    if (!img) return;
    eng::GameObject* go = img->gameObject();
    eng::Tweens::KillTweensOf(go);
    img->SetFillAmount(0);
    eng::Ref<eng::Image> ref(img);
    eng::Tweens::Fill(
        go, [ref] { return ref ? ref->fillAmount : 1.0f; },
        [ref](float v) {
          if (ref) ref->SetFillAmount(v);
        },
        1, kRevealSeconds);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(num8.get(), [this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_14);

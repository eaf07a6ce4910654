// Level 206: turn the sun into the moon. The sun dragged down behind the hill sets: it comes
// back up as the moon and the sky goes dark.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_206 : public BaseLevel {
  QV_COMPONENT(Level_206)
 public:
  eng::Ref<DragUI> dragSun;
  eng::Ref<eng::Image> bgHide, viewSun;
  std::string spMoon;
  eng::Ref<eng::GameObject> tfCheckDone;
  bool isDone = false;
  eng::Vec3 posSun;

  static constexpr float kSetDistance = 0.15f;  // world units, sun to the hill top
  static constexpr float kRiseSeconds = 1;
  static constexpr eng::Color kNight{0, 0, 0, 0.5f};

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragSun, bgHide, viewSun, spMoon, tfCheckDone);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    eng::GameObject* sun = dragSun ? dragSun->gameObject() : nullptr;
    if (sun) posSun = sun->transform().position();
    watch_ =
        levelkit::NearWatch::Start(gameObject(), sun, tfCheckDone.get(),
                                   {.distance = kSetDistance, .stopDrag = true}, [this] { Set(); });
  }

 private:
  void Set() {
    if (isDone || !dragSun) return;
    isDone = true;
    if (viewSun) {
      viewSun->SetSprite(spMoon);
      viewSun->SetNativeSize();
    }
    eng::Tweens::Move(dragSun->gameObject(), posSun, kRiseSeconds).OnComplete([this] {
      if (bgHide) bgHide->color = kNight;
      RightAnswer();
    });
  }

  levelkit::NearWatch watch_;
};
QV_REGISTER_COMPONENT(Level_206);

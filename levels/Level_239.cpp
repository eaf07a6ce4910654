// Level 239: the cat is too hot in the sun. Tapping it does nothing; pulling the cloud over the
// sun casts a shadow over it.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_239 : public BaseLevel {
  QV_COMPONENT(Level_239)
 public:
  eng::Ref<DragUI> dragUI1;                       // the cloud
  eng::Ref<eng::GameObject> tfCheckLock, shadow;  // the sun; the shade, flat at start
  bool isDone1 = false;
  static constexpr float kNear = 0.5f;
  static constexpr float kShadeSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, tfCheckLock, shadow);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (!dragUI1 || !tfCheckLock) return;
    watch_ = levelkit::NearWatch::Start(gameObject(), dragUI1->gameObject(), tfCheckLock.get(),
                                        {.distance = kNear, .stopDrag = true}, [this] { Shade(); });
  }

 private:
  void Shade() {
    isDone1 = true;
    if (!shadow) return RightAnswer();
    eng::Vec3 to = shadow->transform().localScale();
    to.y = 1;
    eng::Tweens::Scale(shadow.get(), to, kShadeSeconds).OnComplete([this] { RightAnswer(); });
  }

  levelkit::NearWatch watch_;
};
QV_REGISTER_COMPONENT(Level_239);

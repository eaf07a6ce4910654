// Level 234: where is the kitten? Not by the tree or the house: under the basket. Pulling the
// basket far enough away shows it.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerFrame.h"
#include "toolkit/DragUI.h"

class Level_234 : public BaseLevel {
  QV_COMPONENT(Level_234)
 public:
  eng::Ref<DragUI> dragUI1;               // the basket
  eng::Ref<eng::GameObject> tfCheckLock;  // where the basket stood, over the kitten
  bool isDone1 = false;
  static constexpr float kAway = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, tfCheckLock);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    tick_ = levelkit::EachFrame(gameObject(), [this] { Check(); });
  }

 private:
  void Check() {
    if (isDone1 || !dragUI1 || !tfCheckLock || !dragUI1->isCanActive) return;
    if (levelkit::WorldDistance2D(dragUI1->gameObject(), tfCheckLock.get()) < kAway) return;
    isDone1 = true;
    dragUI1->SetActiveDrag(false);
    RightAnswer();
  }

  eng::Subscription tick_;
};
QV_REGISTER_COMPONENT(Level_234);

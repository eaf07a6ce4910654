// Level 256: drive the red car home. It is parked in tight between three cars; once it is clear
// of all three (they stay put from then on), it drives up to the house.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerFrame.h"
#include "toolkit/DragUI.h"

class Level_256 : public BaseLevel {
  QV_COMPONENT(Level_256)
 public:
  eng::Ref<eng::GameObject> posEnd;
  eng::Ref<DragUI> dragUI1, dragUI2, dragUI3, dragUI4;
  bool isDone = false;  // the red car is clear of the others
  static constexpr float kClear = 0.5f, kNear = 0.25f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, posEnd, dragUI1, dragUI2, dragUI3, dragUI4);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    tick_ = levelkit::EachFrame(gameObject(), [this] { WaitForClear(); });
  }

 private:
  void WaitForClear() {
    if (isDone || !dragUI1) return;
    for (DragUI* other : {dragUI2.get(), dragUI3.get(), dragUI4.get()})
      if (other && levelkit::WorldDistance2D(dragUI1->gameObject(), other->gameObject()) < kClear)
        return;
    isDone = true;
    tick_.Dispose();
    for (DragUI* other : {dragUI2.get(), dragUI3.get(), dragUI4.get()})
      if (other) other->SetActiveDrag(false);
    home_ = levelkit::NearWatch::Start(gameObject(), dragUI1->gameObject(), posEnd.get(),
                                       {.distance = kNear, .stopDrag = true, .snap = true},
                                       [this] { RightAnswer(); });
  }

  eng::Subscription tick_;
  levelkit::NearWatch home_;
};
QV_REGISTER_COMPONENT(Level_256);

// Level 226: make popcorn. The corn goes in the bowl, and only a bowl with corn can be carried to
// the microwave, which pops it in three steps.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

// Update runs the level as two placements in a fixed order, polling one distance per stage.
// isDone1 and isDone2 latch the stages, so each placement acts once, and the second is first
// tested in a later Update than the first. From there a repeating timer takes over, changing the
// picture and giving the right answer on its last tick.
class Level_226 : public BaseLevel {
  QV_COMPONENT(Level_226)
 public:
  eng::Ref<DragUI> dragUI1, dragUI2;  // the bowl, the corn
  eng::Ref<eng::GameObject> tfCheck;  // the microwave
  bool isDone1 = false, isDone2 = false;
  eng::Ref<eng::Image> viewDone;
  std::string sp1, sp2, sp3;

  static constexpr float kPlaceDistance = 0.25f;  // world units
  static constexpr float kStepSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, dragUI2, tfCheck, viewDone, sp1, sp2, sp3);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (dragUI1) dragUI1->SetActiveDragNew(false);
  }

  void Update() override {
    if (!dragUI1 || !dragUI2) return;
    if (!isDone1) {
      if (!dragUI2->isCanActive ||
          !levelkit::WithinWorld(dragUI2->gameObject(), dragUI1->gameObject(), kPlaceDistance))
        return;
      isDone1 = true;
      // Lifts the lock set in Start; until this point the bowl cannot be dragged.
      dragUI1->SetActiveDragNew(true);
      PlaceOn(dragUI2.get(), &dragUI1->transform());
      dragUI2->transform().SetSiblingIndex(0);
      return;
    }
    if (isDone2 || !tfCheck ||
        !levelkit::WithinWorld(dragUI1->gameObject(), tfCheck.get(), kPlaceDistance))
      return;
    // Set before the timer starts, so later frames return above and cannot start a second one.
    isDone2 = true;
    PlaceOn(dragUI1.get(), &tfCheck->transform());
    steps_ = eng::Timer::Interval(gameObject(), kStepSeconds, [this] {
      // Ticks count 1, 2, 3 and show sp1, sp2, sp3; at 0.5 s each, the answer comes after about
      // 1.5 s.
      const int step = ++step_;
      if (viewDone) {
        viewDone->SetSprite(step == 1 ? sp1 : step == 2 ? sp2 : sp3);
        viewDone->SetAlpha(1);  // the window picture starts clear
      }
      if (step < 3) return;
      steps_.Dispose();
      RightAnswer();
    });
  }

 private:
  static void PlaceOn(DragUI* item, eng::Transform* on) {
    item->SetActiveDrag(false);
    item->transform().SetParent(on);
    item->transform().SetLocalPosition(eng::Vec3{});
  }

  eng::Subscription steps_;
  int step_ = 0;
};
QV_REGISTER_COMPONENT(Level_226);

// Level 222: take all the chicks to the nest at once. A chick dragged over another picks it up;
// with the other four along it counts at the nest. Five chicks, so the last one joined is the
// one that finishes (more would leave the level unsolvable once four were joined).
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/DelayedReset.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_222 : public BaseLevel {
  QV_COMPONENT(Level_222)
 public:
  eng::Ref<eng::GameObject> tfCheckDone;
  std::vector<eng::Ref<DragUI>> lsDragUI;
  bool isDone = false;
  int count = 0;  // chicks joined

  static constexpr int kJoinedNeeded = 4;
  static constexpr float kJoinDistance = 0.25f;  // world units, chick to chick
  static constexpr float kNestDistance = 0.25f;  // world units, the group to the nest

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tfCheckDone, lsDragUI);
  }

  void WrongAnswer() override {
    if (isDone) return;
    BaseLevel::WrongAnswer();
    ResetAfterWrong();
  }

 protected:
  void Update() override {
    if (isDone || count > kJoinedNeeded) return;
    DragUI* dragged = nullptr;
    for (auto& d : lsDragUI)
      if (d && d->isDraging) dragged = d.get();
    if (!dragged) return;
    for (auto& d : lsDragUI) {
      DragUI* other = d.get();
      if (!other || other == dragged || !other->isCanActive) continue;
      if (!levelkit::WithinWorld(other->gameObject(), dragged->gameObject(), kJoinDistance))
        continue;
      other->SetActiveDrag(false);
      other->transform().SetParent(&dragged->transform());
      ++count;
    }
    if (count < kJoinedNeeded) return;
    if (!levelkit::WithinWorld(dragged->gameObject(), tfCheckDone.get(), kNestDistance)) return;
    isDone = true;
    dragged->SetActiveDrag(false);
    RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_222);

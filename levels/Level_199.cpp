// Level 199: put the broken picture back together: each piece snaps onto its own place, and the
// eighth completes it.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_199 : public BaseLevel {
  QV_COMPONENT(Level_199)
 public:
  std::vector<eng::Ref<eng::GameObject>> posBreaks;  // each piece's place
  std::vector<eng::Ref<DragUI>> breaks;              // the pieces, in the same order
  int numDone = 0;

  static constexpr float kReach = 0.2f, kRightDelay = 0.5f;
  static constexpr int kPieces = 8;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, posBreaks, breaks);
    f.Method<int>("OnEndDragBreak", [this](int i) { OnEndDragBreak(i); });
  }

 private:
  void OnEndDragBreak(int i) {
    if (i < 0 || i >= static_cast<int>(breaks.size()) || i >= static_cast<int>(posBreaks.size()))
      return;
    DragUI* piece = breaks[i].get();
    eng::GameObject* place = posBreaks[i].get();
    if (!piece || !place || !piece->isCanActive) return;  // placed already
    if (!levelkit::WithinWorld(piece->gameObject(), place, kReach)) return;
    piece->transform().SetPosition(place->transform().position());
    piece->SetActiveDrag(false);
    if (++numDone >= kPieces)
      eng::Timer::Once(gameObject(), kRightDelay, [this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_199);

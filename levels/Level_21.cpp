// Level 21: make the scale level. Any load tips the beam, equal loads too (to the right pan);
// only a balance with nothing on it stands level.
#include <cmath>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/LevelKit.h"
#include "levels/kit/DropZone.h"
#include "toolkit/SmallBehaviours.h"

// Start measures a zone for each pan. EndDrag then settles a weight dropped in a zone onto a slot,
// and CheckAnswer weighs everything afresh from where the weights lie. No running total is kept
// between drops.
class Level_21 : public BaseLevel {
  QV_COMPONENT(Level_21)
 public:
  eng::Ref<eng::GameObject> theBox1, theBox2;  // the pans
  eng::Ref<eng::GameObject> Can;               // the beam
  std::vector<eng::Ref<WeightObject>> arrTransform;
  int countItems = 0;
  eng::Ref<eng::GameObject> currentTransform;
  float maxX_1 = 0, minX_1 = 0, maxY_1 = 0, minY_1 = 0;
  float maxX_2 = 0, minX_2 = 0, maxY_2 = 0, minY_2 = 0;

  static constexpr float kTilt = 5;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theBox1", theBox1);
    f.Field("theBox2", theBox2);
    f.Field("Can", Can);
    f.Field("arrTransform", arrTransform);
    f.Method<eng::GameObject*>("BeginDrag", [this](eng::GameObject* t) { BeginDrag(t); });
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* t) { EndDrag(t); });
  }

  void BeginDrag(eng::GameObject* tran) { currentTransform.Reset(tran); }

  void EndDrag(eng::GameObject* tran) {
    if (!tran) return;
    if (pan1_.Holds(tran))
      PlaceOnPan(tran, pan1_, theBox1.get());
    else if (pan2_.Holds(tran))
      PlaceOnPan(tran, pan2_, theBox2.get());
    // Runs for drops outside both pans too, since taking the last weight off is what solves the
    // level.
    CheckAnswer();
  }

  virtual void CheckAnswer() {
    if (solved_) return;
    float total1 = 0, total2 = 0;
    // Kept apart from the totals, so a weight of 0 on a pan still counts as a load.
    bool loaded = false;
    for (auto& w : arrTransform) {
      if (!w) continue;
      if (pan1_.Holds(w->gameObject())) {
        total1 += w->Weight();
        loaded = true;
      } else if (pan2_.Holds(w->gameObject())) {
        total2 += w->Weight();
        loaded = true;
      }
    }
    if (loaded) {
      // The angle is set outright, whatever the difference: 3 against 2 gives 5, 2 against 3 gives
      // -5.
      if (Can) Can->transform().SetLocalRotationZ(total1 > total2 ? kTilt : -kTilt);
      return;
    }
    if (Can) Can->transform().SetLocalRotationZ(0);
    // Set before answering, so later drops return early and neither move the beam nor answer
    // again.
    solved_ = true;
    RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    countItems = 0;
    pan1_ = levelkit::DropZone::Of(theBox1.get());
    pan2_ = levelkit::DropZone::Of(theBox2.get());
    minX_1 = pan1_.minX, maxX_1 = pan1_.maxX, minY_1 = pan1_.minY, maxY_1 = pan1_.maxY;
    minX_2 = pan2_.minX, maxX_2 = pan2_.maxX, minY_2 = pan2_.minY, maxY_2 = pan2_.maxY;
  }

 private:
  // On the first free spot of the pan (its centre, then either side): stacked on one spot the
  // weights would hide each other, and two equal loads would look unequal.
  void PlaceOnPan(eng::GameObject* tran, const levelkit::DropZone& pan, eng::GameObject* box) {
    static constexpr float kSlots[] = {0, -74, 74};
    const eng::Vec2 at = box->transform().localPosition().xy();
    float x = at.x;
    // With the pan at x = 100 the spots are 100, 26 and 174. A weight at 100 takes the first; it
    // is 74 from the second, so the next one lands at 26. If all three are taken, x stays at the
    // centre. The dragged weight is left out of the test, so it cannot block its own spot.
    for (float slot : kSlots) {
      bool taken = false;
      for (auto& w : arrTransform)
        if (w && w->gameObject() != tran && pan.Holds(w->gameObject()) &&
            std::abs(w->transform().localPosition().x - (at.x + slot)) < kSlotWidth)
          taken = true;
      if (!taken) {
        x = at.x + slot;
        break;
      }
    }
    tran->transform().SetLocalPosition(eng::Vec2{x, at.y});
  }
  // Must stay below the 74 between spots, or a weight on one would also block its neighbour.
  static constexpr float kSlotWidth = 60;

  levelkit::DropZone pan1_, pan2_;
  bool solved_ = false;
};
QV_REGISTER_COMPONENT(Level_21);

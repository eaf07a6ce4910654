// Level 154: make the right pan of the scale go down. The melon outweighs all the small fruit,
// so it has to change sides (or leave the left pan).
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/DropZone.h"
#include "toolkit/SmallBehaviours.h"

// Balances two pans by weight. Start takes both pan zones once; after that, each drop comes in
// through EndDrag, which snaps the item to a pan and lets CheckAnswer add up both sides from
// scratch, so no total is carried from one drop to the next. The beam is turned to match, and the
// level is won by a drop that leaves the second pan strictly heavier.
class Level_154 : public BaseLevel {
  QV_COMPONENT(Level_154)
 public:
  eng::Ref<eng::GameObject> theBox1, theBox2;  // the pans
  eng::Ref<eng::GameObject> Can;               // the beam
  std::vector<eng::Ref<WeightObject>> arrTransform;
  int countItems = 0;
  eng::GameObject* currentTransform = nullptr;
  float maxX_1 = 0, minX_1 = 0, maxY_1 = 0, minY_1 = 0;
  float maxX_2 = 0, minX_2 = 0, maxY_2 = 0, minY_2 = 0;

  static constexpr float kTilt = 5;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theBox1, theBox2, Can, arrTransform);
    f.Method<eng::GameObject*>("BeginDrag", [this](eng::GameObject* g) { currentTransform = g; });
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* g) { EndDrag(g); });
  }

  // The first pan is tested first, so an item inside both zones snaps there. A drop outside both
  // still goes on to CheckAnswer, because taking an item off a pan changes the balance too.
  void EndDrag(eng::GameObject* item) {
    if (!item) return;
    if (pan1_.Holds(item))
      item->transform().SetLocalPosition(theBox1->transform().localPosition().xy());
    else if (pan2_.Holds(item))
      item->transform().SetLocalPosition(theBox2->transform().localPosition().xy());
    CheckAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    countItems = 0;
    pan1_ = levelkit::DropZone::Of(theBox1.get());
    pan2_ = levelkit::DropZone::Of(theBox2.get());
    // Plain copies of the limits; the hit tests ask pan1_ and pan2_, so changing these moves no
    // zone.
    maxX_1 = pan1_.maxX, minX_1 = pan1_.minX, maxY_1 = pan1_.maxY, minY_1 = pan1_.minY;
    maxX_2 = pan2_.maxX, minX_2 = pan2_.minX, maxY_2 = pan2_.maxY, minY_2 = pan2_.minY;
  }

 private:
  void CheckAnswer() {
    float sum1 = 0, sum2 = 0;
    bool any = false;
    for (auto& w : arrTransform) {
      if (!w) continue;
      // An item inside both pans counts for both.
      if (pan1_.Holds(w->gameObject())) sum1 += w->Weight(), any = true;
      if (pan2_.Holds(w->gameObject())) sum2 += w->Weight(), any = true;
    }
    if (!Can) return;
    // Empty pans need their own case: both sums are 0, and the test below would tilt the beam as
    // if the first pan were heavier.
    if (!any) {
      Can->transform().SetLocalRotationZ(0);
    } else if (sum1 >= sum2) {
      // A tie goes to the first pan: 3 against 3 gives +5 degrees, while 3 against 4 gives -5 and
      // the answer.
      Can->transform().SetLocalRotationZ(kTilt);
    } else {
      Can->transform().SetLocalRotationZ(-kTilt);
      RightAnswer();
    }
  }

  levelkit::DropZone pan1_, pan2_;
};
QV_REGISTER_COMPONENT(Level_154);

// Level 11: help the deer cross the river. Dropping it wholly past the river is right; dropped
// into the water it stays there and shakes.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/LevelKit.h"
#include "levels/kit/Nudge.h"

class Level_11 : public BaseLevel {
  QV_COMPONENT(Level_11)
 public:
  eng::Ref<eng::GameObject> theRiver;
  eng::Ref<eng::GameObject> theDeer;  // dragged by the player

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theRiver", theRiver);
    f.Field("theDeer", theDeer);
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void CheckAnswer() {
    if (solved_ || !theRiver || !theDeer) return;
    auto deer = levelkit::BoxOf(theDeer.get());
    auto river = levelkit::BoxOf(theRiver.get());
    if (river.pos.x < deer.pos.x - deer.size.x * 0.5f) {
      // Later drops of the deer must not answer again.
      solved_ = true;
      RightAnswer();
    } else if (deer.pos.x + deer.size.x * 0.5f > river.pos.x - river.size.x * 0.5f) {
      levelkit::Nudge(theDeer.get());  // in the water, not across it
    }
  }

 private:
  bool solved_ = false;
};
QV_REGISTER_COMPONENT(Level_11);

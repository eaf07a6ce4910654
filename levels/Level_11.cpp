// Level 11: help the deer cross the river. Dropping it wholly past the river is right.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/LevelKit.h"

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
    if (theRiver->transform().localPosition().x < deer.pos.x - deer.size.x * 0.5f) {
      // Later drops of the deer must not answer again.
      solved_ = true;
      RightAnswer();
    }
  }

 private:
  bool solved_ = false;
};
QV_REGISTER_COMPONENT(Level_11);

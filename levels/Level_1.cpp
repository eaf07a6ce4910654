// Level 1: which one is the longest? The bridge, drawn smallest.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"

class Level_1 : public BaseLevel {
  QV_COMPONENT(Level_1)
 public:
  eng::Ref<eng::Button> theBelt, theSnake, theContainer;  // wrong
  eng::Ref<eng::Button> theBridge;                        // right

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theBelt", theBelt);
    f.Field("theSnake", theSnake);
    f.Field("theContainer", theContainer);
    f.Field("theBridge", theBridge);
  }

  void StartLevel() override {
    BaseLevel::StartLevel();
    // The hand points at the right answer, so a player who waits 5 s is shown the solution. The
    // returned subscription isn't kept, because the timer ends with this object.
    levelkit::StartTutorialHand(gameObject(), theBridge.get());
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // Iterates over the fields' addresses, so no Ref is copied; an unassigned field yields null
    // and gets no listener.
    for (auto* wrong : {&theBelt, &theSnake, &theContainer})
      levelkit::OnClick(wrong->get(), [this] { WrongAnswer(); });
    levelkit::OnClick(theBridge.get(), [this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_1);

// Level 41: make one drop. A dragged drop that touches another merges with it (CollisionWater);
// when one drop is left the riddle is solved.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "toolkit/CollisionWater.h"

class Level_41 : public BaseLevel, public IWaterDropController {
  QV_COMPONENT(Level_41)
 public:
  std::vector<eng::Ref<eng::GameObject>> theWaters;
  int currentChoice = -1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theWaters", theWaters);
    f.Method<int>("BeginDrag", [this](int i) { BeginDrag(i); });
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* t) { EndDrag(t); });
  }

  void BeginDrag(int choice) { currentChoice = choice; }
  void EndDrag(eng::GameObject*) { currentChoice = -1; }

  int CurrentChoice() const override { return currentChoice; }
  void WaterUnify() override {
    int active = 0;
    for (auto& w : theWaters)
      if (w && w->activeSelf()) ++active;
    if (active <= 1) RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    currentChoice = -1;
  }
};
QV_REGISTER_COMPONENT(Level_41);

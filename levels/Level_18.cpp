// Level 18: which one is the smallest? The ant, drawn biggest. A right tap shows the end picture
// and answers half a second later.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"

class Level_18 : public BaseLevel {
  QV_COMPONENT(Level_18)
 public:
  eng::Ref<eng::Button> theDeer, theSun, thePyramid, theUFO, theAnt;
  eng::Ref<eng::GameObject> panelEnd;

  static constexpr float kEndDelay = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theDeer", theDeer);
    f.Field("theSun", theSun);
    f.Field("thePyramid", thePyramid);
    f.Field("theUFO", theUFO);
    f.Field("theAnt", theAnt);
    f.Field("panelEnd", panelEnd);
  }

  // The end picture first; the right effect follows on a timer of the level object. A second
  // tap on the ant while it waits does not start another.
  void RightAnswer() override {
    if (answered_) return;
    answered_ = true;
    if (panelEnd) panelEnd->SetActive(true);
    eng::Timer::Once(gameObject(), kEndDelay, [this] { BaseLevel::RightAnswer(); });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (panelEnd) panelEnd->SetActive(false);
    for (auto* wrong : {&theDeer, &theSun, &thePyramid, &theUFO})
      levelkit::OnClick(wrong->get(), [this] {
        if (!answered_) WrongAnswer();
      });
    levelkit::OnClick(theAnt.get(), [this] { RightAnswer(); });
  }

 private:
  bool answered_ = false;
};
QV_REGISTER_COMPONENT(Level_18);

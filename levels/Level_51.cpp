// Level 51: help the turtle win. The hare is far faster; holding a finger on it keeps it still,
// and only the hare held back until the turtle crosses the line lets the turtle win.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "levels/kit/Race.h"

class Level_51 : public BaseLevel {
  QV_COMPONENT(Level_51)
 public:
  eng::Ref<eng::Button> btStart;
  eng::Ref<eng::GameObject> theRabbit, theTurtle, posEnd, posStartRabbit, posStartTurtle;
  eng::Ref<eng::GameObject> panelRestart;
  float speedRabbit = 300, speedTurtle = 100;  // canvas units per second
  bool isCanMoveRabbit = false, isCanMoveTurtle = false;
  bool isEnd = true;  // no race before the start button

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("btStart", btStart);
    f.Field("theRabbit", theRabbit);
    f.Field("theTurtle", theTurtle);
    f.Field("posEnd", posEnd);
    f.Field("posStartRabbit", posStartRabbit);
    f.Field("posStartTurtle", posStartTurtle);
    f.Field("panelRestart", panelRestart);
    f.Field("speedRabbit", speedRabbit);
    f.Field("speedTurtle", speedTurtle);
    f.Method("OnPointerDown", [this] { isCanMoveRabbit = false; });
    f.Method("OnPointerUp", [this] { isCanMoveRabbit = true; });
  }

  // The hare won: both go back to the start and the restart panel shows.
  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    if (panelRestart) panelRestart->SetActive(true);
    Back(theRabbit.get(), posStartRabbit.get());
    Back(theTurtle.get(), posStartTurtle.get());
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (panelRestart) panelRestart->SetActive(false);
    levelkit::OnClick(btStart.get(), [this] {
      if (rightAnswered()) return;
      isCanMoveRabbit = isCanMoveTurtle = true;
      isEnd = false;
      if (panelRestart) panelRestart->SetActive(false);
    });
  }

  void Update() override {
    if (isEnd || !theRabbit || !theTurtle || !posEnd) return;
    const float dt = world().time().deltaTime;
    const float end = posEnd->transform().localPosition().x;
    const bool hareIn =
        levelkit::RunStep(theRabbit.get(), isCanMoveRabbit ? speedRabbit * dt : 0, end) ||
        theRabbit->transform().localPosition().x >= end;
    const bool turtleIn =
        levelkit::RunStep(theTurtle.get(), isCanMoveTurtle ? speedTurtle * dt : 0, end) ||
        theTurtle->transform().localPosition().x >= end;
    if (!hareIn && !turtleIn) return;
    isEnd = true;
    if (hareIn)
      WrongAnswer();
    else
      RightAnswer();
  }

 private:
  static void Back(eng::GameObject* racer, eng::GameObject* marker) {
    if (!racer || !marker) return;
    eng::Vec3 p = racer->transform().localPosition();
    p.x = marker->transform().localPosition().x;
    racer->transform().SetLocalPosition(p);
  }
};
QV_REGISTER_COMPONENT(Level_51);

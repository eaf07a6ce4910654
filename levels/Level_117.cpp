// Level 117: help the turtle win the race. The rabbit is far faster, but the turtle is carrying a
// heavy rock: drag it well away before the start and the turtle, free of it, flies past.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/Race.h"

class Level_117 : public BaseLevel {
  QV_COMPONENT(Level_117)
 public:
  eng::Ref<eng::Button> btStart;
  eng::Ref<eng::GameObject> theRabbit, theTurtle;
  eng::Ref<eng::GameObject> posEnd, posStartRabbit, posStartTurtle;
  eng::Ref<eng::GameObject> panelRestart;
  float speedRabbit = 300, speedTurtle = 40;  // canvas units a second
  float disRight = 1;                         // world units: the rock this far off is left behind
  eng::Ref<eng::GameObject> theMu;            // the rock on the turtle's back
  bool isCanMoveTurtle = false;               // still carrying the rock
  bool isEnd = true;                          // nothing moves before the start button

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btStart, theRabbit, theTurtle, posEnd, posStartRabbit, posStartTurtle,
              panelRestart, speedRabbit, speedTurtle, disRight, theMu);
  }

  void StartMove() {
    if (!isEnd || rightAnswered() || !theMu || !theTurtle) return;
    isCanMoveTurtle = true;
    if (Distance(theMu.get(), theTurtle.get()) > disRight) {
      // Left behind where it was dropped, no longer riding on the turtle.
      theMu->transform().SetParent(&gameObject()->transform());
      isCanMoveTurtle = false;
    }
    isEnd = false;
    if (panelRestart) panelRestart->SetActive(false);
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    if (panelRestart) panelRestart->SetActive(true);
    PlaceAt(theRabbit.get(), posStartRabbit.get());
    PlaceAt(theTurtle.get(), posStartTurtle.get());
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (panelRestart) panelRestart->SetActive(false);
    levelkit::OnClick(btStart.get(), [this] { StartMove(); });
    levelkit::EachFrame(gameObject(), [this] { Run(); });
  }

 private:
  void Run() {
    if (isEnd || !posEnd) return;
    const float dt = world().time().deltaTime;
    const float end = posEnd->transform().localPosition().x;
    const float turtleSpeed = isCanMoveTurtle ? speedTurtle : speedTurtle + 2 * speedRabbit;
    const bool rabbitIn = levelkit::RunStep(theRabbit.get(), speedRabbit * dt, end);
    const bool turtleIn = levelkit::RunStep(theTurtle.get(), turtleSpeed * dt, end);
    // The rabbit is judged first: a dead heat goes to it.
    if (rabbitIn) {
      isEnd = true;
      WrongAnswer();
    } else if (turtleIn) {
      isEnd = true;
      RightAnswer();
    }
  }

  static float Distance(const eng::GameObject* a, const eng::GameObject* b) {
    const eng::Vec3 p = a->transform().position(), q = b->transform().position();
    return eng::Vec2{p.x - q.x, p.y - q.y}.Length();
  }
  static void PlaceAt(eng::GameObject* runner, const eng::GameObject* mark) {
    if (runner && mark) runner->transform().SetLocalPosition(mark->transform().localPosition());
  }
};
QV_REGISTER_COMPONENT(Level_117);

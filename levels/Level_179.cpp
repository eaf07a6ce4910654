// Level 179: the hare always wins, unless the finish line is pulled down out of its way: the hare
// runs past above it and only the turtle crosses it.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/BaseLevel.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/Race.h"

class Level_179 : public BaseLevel {
  QV_COMPONENT(Level_179)
 public:
  eng::Ref<eng::Button> btStart;
  eng::Ref<eng::GameObject> theRabbit, theTurtle, posStartRabbit, posStartTurtle, panelRestart;
  eng::Ref<eng::Image> posEnd;                // the finish line, dragged up and down
  eng::Ref<eng::GameObject> posEnd_Top;       // its top end
  float speedRabbit = 260, speedTurtle = 90;  // canvas units per second
  bool isEnd = false, isCheckEnd = false, isCanMoveRabbit = false, isCanMoveTurtle = false;

  static constexpr float kLineLowest = -250, kLineHighest = 75;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btStart, theRabbit, theTurtle, posStartRabbit, posStartTurtle, panelRestart,
              posEnd, posEnd_Top, speedRabbit, speedTurtle);
    f.Method("OnBeginDrag", [this] { isCheckEnd = true; });
    f.Method("OnEndDrag", [this] { isCheckEnd = false; });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(btStart.get(), [this] { StartMove(); });
    levelkit::EachFrame(gameObject(), [this] { Step(); });
  }

 private:
  void StartMove() {
    if (isEnd) return;
    running_ = true;
    isCanMoveRabbit = isCanMoveTurtle = true;
    if (panelRestart) panelRestart->SetActive(false);
  }

  void Step() {
    // Held in its range before the start too, so the line never leaves the track.
    if (posEnd) {
      eng::Transform& t = posEnd->transform();
      eng::Vec3 p = t.localPosition();
      p.y = std::clamp(p.y, kLineLowest, kLineHighest);
      t.SetLocalPosition(p);
    }
    if (!running_ || isEnd || !posEnd) return;
    const float dt = world().time().deltaTime;
    const float end = posEnd->transform().localPosition().x;
    const bool rabbitIn =
        isCanMoveRabbit && levelkit::RunStep(theRabbit.get(), speedRabbit * dt, end);
    const bool turtleIn =
        isCanMoveTurtle && levelkit::RunStep(theTurtle.get(), speedTurtle * dt, end);
    Check(rabbitIn, turtleIn);
  }

  void Check(bool rabbitIn, bool turtleIn) {
    if (!theRabbit || !theTurtle || !posEnd_Top) return;
    const float lineX = posEnd->transform().position().x;
    eng::Debug::Log("distance_2 " +
                    std::to_string(std::fabs(theRabbit->transform().position().x - lineX)));
    eng::Debug::Log("distance " +
                    std::to_string(std::fabs(theTurtle->transform().position().x - lineX)));
    // The line stands in the hare's way while its top is at the hare's height or above.
    if (posEnd_Top->transform().position().y >= theRabbit->transform().position().y) {
      if (rabbitIn) Finish(false);
    } else if (turtleIn) {
      Finish(true);
    }
  }

  void Finish(bool turtleWon) {
    isEnd = true;
    running_ = false;
    turtleWon ? RightAnswer() : WrongAnswer();
  }

  bool running_ = false;
};
QV_REGISTER_COMPONENT(Level_179);

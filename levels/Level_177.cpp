// Level 177: the hare always wins the race, unless the player digs a hole in its track: three
// taps on the grass make the trap, and the hare that runs into it drops out.
#include <cmath>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/Race.h"

class Level_177 : public BaseLevel {
  QV_COMPONENT(Level_177)
 public:
  eng::Ref<eng::Button> btStart;
  eng::Ref<eng::GameObject> theRabbit, theTurtle, posEnd, posStartRabbit, posStartTurtle,
      panelRestart;
  eng::Ref<eng::Image> imgTrap;               // carries the button that digs
  std::vector<std::string> sprTraps;          // the trap's stages
  float speedRabbit = 260, speedTurtle = 90;  // canvas units per second
  bool isEnd = false, isCanMoveRabbit = false, isCanMoveTurtle = false;
  int countTrap = 0;

  static constexpr int kTrapReady = 3;            // stages above 2 catch
  static constexpr float kCatchDistance = 0.15f;  // world units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btStart, theRabbit, theTurtle, posEnd, posStartRabbit, posStartTurtle,
              panelRestart, imgTrap, sprTraps, speedRabbit, speedTurtle);
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    // The race is run again in place: back to the marks, the hole filled in.
    if (panelRestart) panelRestart->SetActive(true);
    PlaceAt(theRabbit.get(), posStartRabbit.get());
    PlaceAt(theTurtle.get(), posStartTurtle.get());
    if (theRabbit) theRabbit->SetActive(true);
    countTrap = 0;
    ShowTrap();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(btStart.get(), [this] { StartMove(); });
    if (imgTrap) levelkit::OnClick(imgTrap->gameObject(), [this] { OnClickTrap(); });
    ShowTrap();
    levelkit::EachFrame(gameObject(), [this] { Step(); });
  }

 private:
  void StartMove() {
    running_ = true;
    isEnd = false;
    isCanMoveRabbit = isCanMoveTurtle = true;
    if (panelRestart) panelRestart->SetActive(false);
  }

  void OnClickTrap() {
    ++countTrap;
    ShowTrap();
  }

  void ShowTrap() {
    if (imgTrap && countTrap < static_cast<int>(sprTraps.size()))
      imgTrap->SetSprite(sprTraps[countTrap]);
  }

  static void PlaceAt(eng::GameObject* go, eng::GameObject* mark) {
    if (go && mark) go->transform().SetLocalPosition(mark->transform().localPosition());
  }

  void Step() {
    if (!running_ || isEnd || !posEnd) return;
    const float dt = world().time().deltaTime;
    const float end = posEnd->transform().localPosition().x;
    eng::GameObject* rabbit = theRabbit.get();
    const bool rabbitShown = rabbit && rabbit->activeSelf();
    const float rabbitBefore = rabbit ? rabbit->transform().localPosition().x : 0;
    const bool rabbitIn =
        rabbitShown && isCanMoveRabbit && levelkit::RunStep(rabbit, speedRabbit * dt, end);
    const bool turtleIn =
        isCanMoveTurtle && levelkit::RunStep(theTurtle.get(), speedTurtle * dt, end);
    if (countTrap >= kTrapReady && rabbitShown && InTrap(rabbitBefore)) {
      isCanMoveRabbit = false;
      rabbit->SetActive(false);
    } else if (rabbitIn) {
      return Finish(false);
    }
    if (turtleIn) Finish(true);
  }

  // Near the trap, or stepped over it this frame on its row (a long frame must not jump the hole).
  bool InTrap(float rabbitBefore) const {
    if (!imgTrap) return false;
    eng::GameObject* trap = imgTrap->gameObject();
    if (levelkit::WithinWorld(theRabbit.get(), trap, kCatchDistance)) return true;
    const eng::Vec3 r = theRabbit->transform().position(), t = trap->transform().position();
    const float trapX = trap->transform().localPosition().x;
    return std::fabs(r.y - t.y) <= kCatchDistance &&
           levelkit::Crossed(rabbitBefore, theRabbit->transform().localPosition().x, trapX);
  }

  void Finish(bool turtleWon) {
    isEnd = true;
    running_ = false;
    isCanMoveRabbit = isCanMoveTurtle = false;
    turtleWon ? RightAnswer() : WrongAnswer();
  }

  bool running_ = false;
};
QV_REGISTER_COMPONENT(Level_177);

// Level 182: the hare is faster, but the turtle's neck stretches: hold its head and pull right,
// and the head crosses the finish line first.
#include <algorithm>

#include "core/BaseLevel.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/Race.h"

class Level_182 : public BaseLevel {
  QV_COMPONENT(Level_182)
 public:
  eng::Ref<eng::Button> btStart;
  eng::Ref<eng::GameObject> theRabbit, theTurtle, panelRestart;
  eng::Ref<eng::GameObject> theHeadTurtle;    // at the neck's right end
  eng::Ref<eng::Image> posEnd;                // the finish line
  eng::Ref<eng::GameObject> coRua;            // the neck; its width grows to the right
  eng::Ref<eng::Image> viewTurtle;            // the shell
  std::string spTurtle;                       // the shell's picture
  float speedRabbit = 120, speedTurtle = 25;  // canvas units per second
  bool isEnd = false, isDone = false, isCanMove = false, isClickHead = false;
  eng::Vec3 inputMouse;

  static constexpr float kNeckStep = 5;  // per 60 fps frame of pointer motion
  static constexpr float kNeckLongest = 875, kNeckGrowsWhileAtMost = 870;
  static constexpr float kNeckShrinksWhileAtLeast = 6, kNeckWins = 860;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btStart, theRabbit, theTurtle, panelRestart, theHeadTurtle, posEnd, coRua,
              viewTurtle, spTurtle, speedRabbit, speedTurtle);
    f.Method("OnclickHeadTurtle", [this] {
      isClickHead = true;
      inputMouse = eng::Input::current().mousePosition();
    });
    f.Method("PointerUpHead", [this] { isClickHead = false; });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (viewTurtle && !spTurtle.empty()) viewTurtle->SetSprite(spTurtle);
    if (coRua)
      neckLeft_ = coRua->transform().localPosition().x - coRua->transform().sizeDelta().x / 2;
    levelkit::OnClick(btStart.get(), [this] {
      isCanMove = true;
      if (panelRestart) panelRestart->SetActive(false);
    });
    levelkit::EachFrame(gameObject(), [this] { Step(); });
  }

 private:
  void Step() {
    if (isEnd || isDone) return;
    if (isCanMove) {
      const float dt = world().time().deltaTime;
      Run(theRabbit.get(), speedRabbit * dt, rabbitIn_);
      Run(theTurtle.get(), speedTurtle * dt, headIn_);
    }
    CheckFinish();
    if (isDone) return;
    StretchNeck();
    if (coRua && coRua->transform().sizeDelta().x >= kNeckWins) {
      isEnd = isDone = true;
      RightAnswer();
    }
  }

  // Moves a runner and notes whether its front (the head for the turtle) crossed the line.
  void Run(eng::GameObject* runner, float dx, bool& crossed) {
    if (!runner || !posEnd) return;
    eng::GameObject* front = runner == theTurtle.get() ? theHeadTurtle.get() : runner;
    const float before = FrontX(front);
    levelkit::RunStep(runner, dx, 0);
    crossed = crossed || levelkit::Crossed(before, FrontX(front), LineX());
  }

  float FrontX(eng::GameObject* front) const { return front ? front->transform().position().x : 0; }
  float LineX() const { return posEnd ? posEnd->transform().position().x : 0; }

  void CheckFinish() {
    if (headIn_ || rabbitIn_) {
      isDone = true;
      isEnd = true;
      headIn_ ? RightAnswer() : WrongAnswer();
    }
  }

  void StretchNeck() {
    if (!isClickHead || !coRua) return;
    const eng::Vec3 mouse = eng::Input::current().mousePosition();
    if (mouse.x == inputMouse.x && mouse.y == inputMouse.y) return;
    eng::Transform& neck = coRua->transform();
    eng::Vec2 size = neck.sizeDelta();
    const float step = levelkit::PerFrame(kNeckStep);
    const float headBefore = FrontX(theHeadTurtle.get());
    if (mouse.x >= inputMouse.x) {
      if (size.x <= kNeckGrowsWhileAtMost) size.x = std::min(size.x + step, kNeckLongest);
    } else if (size.x >= kNeckShrinksWhileAtLeast) {
      size.x = std::max(size.x - step, 1.0f);
    }
    inputMouse = mouse;
    neck.SetSizeDelta(size);
    // The neck grows from its left end; the head rides on its right end.
    eng::Vec3 p = neck.localPosition();
    p.x = neckLeft_ + size.x / 2;
    neck.SetLocalPosition(p);
    if (theHeadTurtle) {
      eng::Vec3 h = theHeadTurtle->transform().localPosition();
      h.x = neckLeft_ + size.x;
      theHeadTurtle->transform().SetLocalPosition(h);
    }
    headIn_ = headIn_ || levelkit::Crossed(headBefore, FrontX(theHeadTurtle.get()), LineX());
    CheckFinish();
  }

  float neckLeft_ = 0;
  bool headIn_ = false, rabbitIn_ = false;
};
QV_REGISTER_COMPONENT(Level_182);

// Level 80: help the tortoise beat the hare. The hare's motorbike is the fast one: drop it on the
// tortoise and the two swap rides, then start the race.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/Race.h"
#include "toolkit/DragUI.h"

// Dropping a bike sets isRightSwitch, Start begins the race, and a per-frame step moves riders and
// bikes until one rider reaches posEnd. The flag decides which speed each rider gets, so it alone
// settles the winner. isEnd separates the phases: while true, bikes may be dropped and nothing
// runs; while false, drops are ignored. A lost race puts everything back for another try, and a
// won one cannot be started again.
class Level_80 : public BaseLevel {
  QV_COMPONENT(Level_80)
 public:
  eng::Ref<eng::Button> btStart;
  eng::Ref<eng::GameObject> theRabbit, theTurtle;
  eng::Ref<eng::GameObject> bikeRabbit, bikeTurtle;  // named "BikeRabbit" and "BikeTurtle"
  eng::Ref<eng::GameObject> posEnd;
  eng::Ref<eng::GameObject> panelRestart;
  float speedRabbit = 300, speedTurtle = 60;  // canvas units a second
  eng::Vec3 posStartBikeRabbit, posStartBikeTurtle, posStartRabbit, posStartTurtle;
  eng::Ref<eng::GameObject> currTransform;
  bool isEnd = true;  // nothing moves before Start is pressed
  // World position of the dragged bike when the drag began; a drop near neither rider returns it
  // there.
  eng::Vec3 remeberPos;
  bool isRightSwitch = false;

  static constexpr float kSwapDistance = 0.5f;  // world units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btStart, theRabbit, theTurtle, bikeRabbit, bikeTurtle, posEnd, panelRestart,
              speedRabbit, speedTurtle);
    f.Method<eng::GameObject*>("BeginDrag", [this](eng::GameObject* g) { BeginDrag(g); });
    f.Method("EndDrag", [this] { EndDrag(); });
  }

  void BeginDrag(eng::GameObject* tran) {
    currTransform = tran;
    if (tran) remeberPos = tran->transform().position();
  }

  // Riders stay put and bikes change places. The drop is tested against the other rider first,
  // then the bike's own. Either bike works: the tortoise's dropped on the hare makes the same
  // swap.
  void EndDrag() {
    eng::GameObject* bike = currTransform.get();
    if (!bike || !isEnd) return;
    eng::GameObject *own = nullptr, *other = nullptr;
    if (bike->name() == "BikeRabbit") {
      own = theRabbit.get();
      other = theTurtle.get();
    } else if (bike->name() == "BikeTurtle") {
      own = theTurtle.get();
      other = theRabbit.get();
    } else {
      return;
    }
    if (levelkit::WithinWorld(bike, other, kSwapDistance)) {
      // Both bikes move, each to the other's starting spot, so one drag completes the exchange.
      Place(bikeRabbit.get(), posStartBikeTurtle);
      Place(bikeTurtle.get(), posStartBikeRabbit);
      isRightSwitch = true;
      return;
    }
    if (levelkit::WithinWorld(bike, own, kSwapDistance)) {
      Place(bikeRabbit.get(), posStartBikeRabbit);
      Place(bikeTurtle.get(), posStartBikeTurtle);
    } else {
      Place(bike, remeberPos);
    }
    isRightSwitch = false;
  }

  // Riders and bikes return to the places stored in Start and the swap is forgotten, so the next
  // try begins with the hare on the fast bike again. Dragging comes back on because starting the
  // race turned it off.
  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    if (panelRestart) panelRestart->SetActive(true);
    Place(theRabbit.get(), posStartRabbit);
    Place(theTurtle.get(), posStartTurtle);
    Place(bikeRabbit.get(), posStartBikeRabbit);
    Place(bikeTurtle.get(), posStartBikeTurtle);
    SetBikesDraggable(true);
    isRightSwitch = false;
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // These must be read before any drag or race, as every later reset and swap relies on them.
    posStartBikeRabbit = WorldOf(bikeRabbit.get());
    posStartBikeTurtle = WorldOf(bikeTurtle.get());
    posStartRabbit = WorldOf(theRabbit.get());
    posStartTurtle = WorldOf(theTurtle.get());
    levelkit::OnClick(btStart.get(), [this] { OnClickStart(); });
    levelkit::EachFrame(gameObject(), [this] { Race(); });
  }

 private:
  static eng::Vec3 WorldOf(eng::GameObject* go) {
    return go ? go->transform().position() : eng::Vec3{};
  }
  static void Place(eng::GameObject* go, eng::Vec3 world) {
    if (go) go->transform().SetPosition(world);
  }
  static void Move(eng::GameObject* go, float dx) {
    if (!go) return;
    eng::Vec3 p = go->transform().localPosition();
    p.x += dx;
    go->transform().SetLocalPosition(p);
  }

  void OnClickStart() {
    // A second press during the race changes nothing.
    if (!isEnd || rightAnswered()) return;
    // Lets the next frame's Race step run and makes EndDrag ignore drops.
    isEnd = false;
    if (panelRestart) panelRestart->SetActive(false);
    SetBikesDraggable(false);
  }

  void SetBikesDraggable(bool on) {
    for (eng::GameObject* bike : {bikeRabbit.get(), bikeTurtle.get()}) {
      if (!bike) continue;
      if (auto* trigger = bike->GetComponent<eng::EventTrigger>()) trigger->SetEnabled(on);
      if (auto* drag = bike->GetComponent<DragUI>()) drag->SetActiveDragNew(on);
    }
  }

  // Riders take the speed of the bike they sit on, while each bike keeps its own, so pairs stay
  // together. With the default speeds and a frame of 0.02 s, the hare advances 300 * 0.02 = 6
  // units and the tortoise 1.2; after a swap, 1.2 and 6.
  void Race() {
    if (isEnd || !posEnd) return;
    const float dt = world().time().deltaTime;
    // The finish is a local x, so it is comparable only with positions measured in the same parent
    // space.
    const float end = posEnd->transform().localPosition().x;
    const float rabbitSpeed = isRightSwitch ? speedTurtle : speedRabbit;
    const float turtleSpeed = isRightSwitch ? speedRabbit : speedTurtle;
    const bool rabbitIn = levelkit::RunStep(theRabbit.get(), rabbitSpeed * dt, end);
    const bool turtleIn = levelkit::RunStep(theTurtle.get(), turtleSpeed * dt, end);
    Move(bikeRabbit.get(), speedRabbit * dt);
    Move(bikeTurtle.get(), speedTurtle * dt);
    // The hare is checked first, so both arriving in the same frame counts as a loss.
    if (rabbitIn) {
      // Ends the race before the answer is handled, which stops the per-frame step and lets bikes
      // be dropped again.
      isEnd = true;
      WrongAnswer();
    } else if (turtleIn) {
      isEnd = true;
      RightAnswer();
    }
  }
};
QV_REGISTER_COMPONENT(Level_80);

// Level 43: get home. The trees lean too low over the road: driving on, the car crashes (wrong,
// the restart panel shows). Tapping the car lets the man out, and he walks under the trees.
#include <algorithm>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"

// Moves a car or, once he is out, a man along local x and decides the level by how far left the
// active one gets. The direction methods only set flags; Update turns them into movement and then
// tests the two end markers. currentTransform says who is driven: Start and RestartLevel give it
// to the car, a tap on the car hands it to the man. Start has to run first, since it records the
// positions that RestartLevel and the right-hand limit rely on. isEnd freezes movement and taps
// until RestartLevel clears it.
class Level_43 : public BaseLevel {
  QV_COMPONENT(Level_43)
 public:
  eng::Ref<eng::Button> theCar;
  eng::Ref<eng::GameObject> transformMan, transformCar, PosStart, EndCar, EndMan;
  eng::Ref<eng::GameObject> Tree_1, Tree_2, panelRestart;
  float speed = 150;  // canvas units per second
  bool moveLeft = false, moveRight = false, isEnd = false, isAnim = false;
  eng::Ref<eng::GameObject> currentTransform;
  eng::Vec3 posStartMan;

  static constexpr float kStepOut = 10;   // the man steps this far down out of the car
  static constexpr float kWalkPast = 50;  // he walks on this far past his end marker
  static constexpr float kArrived = 15;   // within this of the marker he is home
  static constexpr float kTree2Lean = -5;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theCar", theCar);
    f.Field("transformMan", transformMan);
    f.Field("transformCar", transformCar);
    f.Field("PosStart", PosStart);
    f.Field("EndCar", EndCar);
    f.Field("EndMan", EndMan);
    f.Field("Tree_1", Tree_1);
    f.Field("Tree_2", Tree_2);
    f.Field("panelRestart", panelRestart);
    f.Field("speed", speed);
    f.Method("MoveLeft", [this] { MoveLeft(); });
    f.Method("MoveRight", [this] { MoveRight(); });
    f.Method("Idle", [this] { Idle(); });
    f.Method("RestartLevel", [this] { RestartLevel(); });
  }

  bool manMoves() const { return currentTransform && currentTransform == transformMan; }

  // Left and right exclude each other, so the last one asked for wins and keeps going until Idle
  // or a restart.
  void MoveLeft() {
    moveLeft = true;
    moveRight = false;
    if (manMoves()) isAnim = true;
  }
  void MoveRight() {
    moveRight = true;
    moveLeft = false;
    if (manMoves()) isAnim = true;
  }
  void Idle() {
    moveLeft = moveRight = false;
    if (manMoves()) isAnim = false;
  }

  void RestartLevel() {
    if (!transformCar || !transformMan || !PosStart) return;
    // Back in the car: just behind it.
    transformMan->transform().SetSiblingIndex(transformCar->transform().GetSiblingIndex());
    currentTransform = transformCar;
    // Clearing isEnd lets Update run again; the direction flags go too, or the car could set off
    // at once.
    isEnd = moveLeft = moveRight = isAnim = false;
    SetX(transformCar.get(), PosStart->transform().localPosition().x);
    // His whole position is restored, not just x, because stepping out also lowers y.
    transformMan->transform().SetLocalPosition(posStartMan);
    transformMan->transform().SetLocalScale(eng::Vec3{1, 1, 1});
    transformCar->transform().SetLocalRotationZ(0);
    SetTrees(0, kTree2Lean);
    if (panelRestart) panelRestart->SetActive(false);
  }

  // The crash.
  void WrongAnswer() override {
    SetTrees(-20, 20);
    if (transformCar) transformCar->transform().SetLocalRotationZ(30);
    BaseLevel::WrongAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    currentTransform = transformCar;
    SetTrees(0, kTree2Lean);
    if (panelRestart) panelRestart->SetActive(false);
    // The marker takes the car's place, so it serves as both the restart x and the furthest right
    // the car may go.
    if (PosStart && transformCar)
      PosStart->transform().SetLocalPosition(transformCar->transform().localPosition());
    if (transformMan) posStartMan = transformMan->transform().localPosition();
    if (transformCar) transformCar->transform().SetLocalRotationZ(0);
    // Out of the car once: further taps must not step him down again.
    levelkit::OnClick(theCar.get(), [this] {
      if (isEnd || manMoves() || !transformMan || !PosStart) return;
      transformMan->transform().SetAsLastSibling();
      currentTransform = transformMan;
      eng::Vec3 p = transformMan->transform().localPosition();
      p.y -= kStepOut;
      transformMan->transform().SetLocalPosition(p);
      // The right-hand limit moves to where he got out, so he can't walk back beyond that point.
      PosStart->transform().SetLocalPosition(p);
      isAnim = false;
    });
  }

  void Update() override {
    if (isEnd || !currentTransform || !transformCar || !transformMan || !PosStart || !EndCar ||
        !EndMan)
      return;
    const float step = speed * world().time().deltaTime;
    if (moveLeft) {
      if (manMoves()) {
        // Aiming past the marker keeps the clamp from stopping him early: with EndMan at x -300 he
        // heads for -350 and is home at -285.
        WalkTowards(EndMan->transform().localPosition().x - kWalkPast, step);
        transformMan->transform().SetLocalScale(eng::Vec3{1, 1, 1});
      } else {
        Shift(transformCar.get(), -step);
        Shift(transformMan.get(), -step);
      }
    } else if (moveRight) {
      const float limit = PosStart->transform().localPosition().x;
      if (X(currentTransform.get()) < limit) {
        if (manMoves()) {
          WalkTowards(limit, step);
          transformMan->transform().SetLocalScale(eng::Vec3{-1, 1, 1});
        } else {
          // The last step is cut to land on the limit: 1 unit short with a step of 3 gives dx 1.
          // The man gets the same dx so he stays with the car.
          const float dx = std::min(step, limit - X(transformCar.get()));
          Shift(transformCar.get(), dx);
          Shift(transformMan.get(), dx);
        }
      }
    }
    // The car is tested first, then whoever is driven, so EndCar must be reached before EndMan
    // plus kArrived, or driving alone would count as getting home.
    if (X(transformCar.get()) <= X(EndCar.get())) {
      isEnd = true;
      WrongAnswer();
      if (panelRestart) panelRestart->SetActive(true);
    } else if (X(currentTransform.get()) <= X(EndMan.get()) + kArrived) {
      isEnd = true;
      RightAnswer();
    }
  }

 private:
  static float X(const eng::GameObject* g) { return g->transform().localPosition().x; }
  static void SetX(eng::GameObject* g, float x) {
    eng::Vec3 p = g->transform().localPosition();
    p.x = x;
    g->transform().SetLocalPosition(p);
  }
  static void Shift(eng::GameObject* g, float dx) { SetX(g, X(g) + dx); }
  void WalkTowards(float x, float step) {
    const float now = X(transformMan.get());
    // Clamps to the target from either side: from 101 towards 100 with a step of 3, max(100, 98)
    // gives 100.
    SetX(transformMan.get(), x < now ? std::max(x, now - step) : std::min(x, now + step));
  }
  void SetTrees(float a, float b) {
    if (Tree_1) Tree_1->transform().SetLocalRotationZ(a);
    if (Tree_2) Tree_2->transform().SetLocalRotationZ(b);
  }
};
QV_REGISTER_COMPONENT(Level_43);

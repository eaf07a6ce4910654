/*
 * Drives the toolkit behaviours through a headless world: fingers and accelerometer readings are
 * fed to the input, the world is stepped by 1/60 s frames, and positions, scales and flags are
 * compared with worked values. ToolkitTest supplies the camera, canvas and pointer helpers, and
 * the fixtures derived from it add the object under test. Pointer positions are given in canvas
 * units from the centre, while object positions are mostly checked in world units, 100 canvas
 * units to one. The last tests play a whole sample template, first with fed fingers and then
 * through the desktop mouse, wheel and key controls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/DesktopGame.h"
#include "app/desktop/DesktopControls.h"
#include "core/EventDispatcher.h"
#include "engine/assets/Templates.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/CollisionWater.h"
#include "toolkit/DeviceGestures.h"
#include "toolkit/DragPanel.h"
#include "toolkit/DragUI.h"
#include "toolkit/Helper.h"
#include "toolkit/InputController.h"
#include "toolkit/MeteoriteObj.h"
#include "toolkit/PlayArea.h"
#include "toolkit/Records.h"
#include "toolkit/SmallBehaviours.h"
#include "toolkit/ToolkitDemo.h"
#include "toolkit/ZoomObject.h"

using namespace eng;

namespace {

constexpr float kDt = 1 / 60.f;

// A world with the main camera and a play canvas drawn by it, as the game has.
struct ToolkitTest : ::testing::Test {
  // Members are initialised in this order, and it matters: the camera needs the world, and
  // MakeCanvas() uses both the world and `cam`.
  World w;
  World::Scope scope{w};
  Camera* cam = Camera::CreateMain(w);
  GameObject* canvas = MakeCanvas();

  GameObject* MakeCanvas() {
    GameObject* go = w.CreateObject("Canvas");
    go->AddComponent<Canvas>()->SetWorldCamera(cam);
    return go;
  }
  // Without a parent the box goes on the fixture's canvas. The Image is what a pointer can hit, so
  // a box without it would get no drags.
  GameObject* Box(const char* name, Vec2 pos, Vec2 size = {100, 100},
                  GameObject* parent = nullptr) {
    GameObject* go = w.CreateObject(name, parent ? parent : canvas);
    go->transform().SetLocalPosition(pos);
    go->transform().SetSizeDelta(size);
    go->AddComponent<Image>();
    return go;
  }
  // Canvas units to screen pixels (the headless screen is the canvas).
  static Vec2 S(Vec2 c) { return c + Vec2{360, 640}; }
  InputFeed& feed() { return w.Get<Input>().feed(); }
  // These three only feed an event. The test has to step the world afterwards for the behaviours
  // to react, and the order of feeding and stepping decides which frame sees what.
  void Down(int id, Vec2 c) { feed().PointerDown(id, S(c)); }
  void Move(int id, Vec2 c) { feed().PointerMove(id, S(c)); }
  void Up(int id, Vec2 c) { feed().PointerUp(id, S(c)); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) w.Step(kDt);
  }
  // Rounds to whole frames, so 0.95 s is 57 steps.
  void RunFor(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt))); }
  // Presses at `from`, passes the drag threshold, goes to `to` and holds there.
  void DragTo(Vec2 from, Vec2 to) {
    // Takes three frames and yields two drag events, one for the 40 unit move and one for the move
    // to `to`. The finger stays down, so the caller must call Up(0, ...) before the next press.
    Down(0, from);
    Step();
    Move(0, from + Vec2{40, 0});
    Step();
    Move(0, to);
    Step();
  }
};

// The tolerance applies to each axis by itself, not to the distance between the points.
void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace

// ---- device gestures -------------------------------------------------------------------------

TEST(DeviceGesturesTest, ShakeNeedsTheSquaredLengthToReachTheThreshold) {
  // The threshold is compared with x*x + y*y + z*z and is not squared itself. A reading of (1, -3,
  // 0) gives 1 + 9 = 10, which passes at 10 and fails at 12, while (2, -2, -2) gives exactly 12
  // and passes.
  struct Case {
    Vec3 reading;
    float threshold;
    bool shaken;
  };
  const float root10 = std::sqrt(10.0f);
  for (Case c : {
           Case{{0, -1, 0}, 10, false},     // lying still
           Case{{1, -3, 0}, 10, true},      // exactly sqrt(10) g
           Case{{0, 0, root10}, 10, true},  // the same, along one axis
           Case{{0, -root10 * 0.9999f, 0}, 10, false}, Case{{1, -3, 0}, 12, false},
           Case{{2, -2, -2}, 12, true},  // exactly sqrt(12) g
       }) {
    SCOPED_TRACE(testing::Message() << c.reading.x << "," << c.reading.y << "," << c.reading.z
                                    << " T=" << c.threshold);
    EXPECT_EQ(DeviceGestures::IsShaking(c.reading, c.threshold), c.shaken);
  }
}

TEST(DeviceGesturesTest, TestsReadTheAccelerometerOfTheFrame) {
  World w;
  World::Scope scope(w);
  w.Step(kDt);
  Vec3 shakeDir, dir;
  EXPECT_FALSE(DeviceGestures::ShakeTest(shakeDir, DeviceGestures::kShakeHard));
  ExpectNear(shakeDir, {0, -1, 0});  // upright at rest until told otherwise

  // The squared length is 1 + 9 = 10, so the check below holds only while kShakeHard is no more
  // than 10.
  w.Get<Input>().feed().SetAcceleration({1, 3, 0});
  w.Step(kDt);
  EXPECT_TRUE(DeviceGestures::ShakeTest(shakeDir, DeviceGestures::kShakeHard));
  ExpectNear(shakeDir, {1, 3, 0});
  // The same shake, normalised, points mostly to the top of the screen: upside down.
  DeviceGestures::TiltTest(dir);
  ExpectNear(dir, Vec3{1, 3, 0} / std::sqrt(10.0f));
  EXPECT_TRUE(DeviceGestures::IsUpsideDown(dir));
}

// Readings up to length 1 pass through unchanged and longer ones are scaled to length 1, then y
// must reach 0.9 to count as upside down. The sideways shake (3, 1.5, 0) has length sqrt(11.25),
// about 3.35, so its y becomes about 0.45 and does not count, although the raw 1.5 would.
TEST(DeviceGesturesTest, TiltIsNormalisedOnlyWhenLongerThanOne) {
  struct Case {
    Vec3 reading;
    Vec3 dir;
    bool upsideDown;
  };
  for (Case c : {
           Case{{0, 0.9f, 0.3f}, {0, 0.9f, 0.3f}, true},  // y exactly 0.9 passes
           Case{{0, 0.89f, 0}, {0, 0.89f, 0}, false},
           Case{{0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}, false},  // length 1 stays
           Case{{0, 2, 0}, {0, 1, 0}, true},
           Case{{3, 1.5f, 0}, Vec3{3, 1.5f, 0} / std::sqrt(11.25f), false},  // a sideways shake
           Case{{0, -1, 0}, {0, -1, 0}, false},
       }) {
    SCOPED_TRACE(testing::Message() << c.reading.x << "," << c.reading.y << "," << c.reading.z);
    Vec3 dir = DeviceGestures::NormalizeTilt(c.reading);
    ExpectNear(dir, c.dir, 1e-6f);
    EXPECT_EQ(DeviceGestures::IsUpsideDown(dir), c.upsideDown);
  }
  // Gives 1 when the value reaches the second argument, -1 when it reaches the third and 0 between
  // them. Both ends are inclusive, as the first two calls sit exactly on a limit.
  EXPECT_EQ(DeviceGestures::Step(0.2f, 0.2f, -0.2f), 1);
  EXPECT_EQ(DeviceGestures::Step(-0.2f, 0.2f, -0.2f), -1);
  EXPECT_EQ(DeviceGestures::Step(-0.5f, -0.4f, -0.7f), 0);
}

// ---- touch-follow controller ----------------------------------------------------------------

struct InputControllerTest : ToolkitTest {
  // Declared before `ctl` because MakeController() adds its component to this object.
  GameObject* ship = w.CreateObject("Ship");
  InputController* ctl = MakeController();

  InputController* MakeController() {
    // The controller moves the ship it sits on and keeps it within x -3 to 3 and y -5 to 5, in
    // world units.
    auto* c = ship->AddComponent<InputController>();
    c->moveTarget = ship;
    c->_min = {-3, -5, 0};
    c->_max = {3, 5, 0};
    return c;
  }
};

TEST_F(InputControllerTest, PointModeCopiesTheFingerWithoutJumping) {
  InputController::ShakeCamOnMove() = false;
  ctl->_inputType = InputType::Point;
  ship->transform().SetPosition(Vec3{1, 1, 0});
  Down(0, {-200, -300});  // far from the ship
  Step();
  ExpectNear(ship->transform().position(), {1, 1, 0});  // the landing frame does not move it
  EXPECT_TRUE(ctl->_IsTouch);
  // The finger moves 100 canvas units, one world unit, and the ship 1.3, from 1 to 2.3. The next
  // move of two world units would bring it to 4.9, so the limit of 3 takes over.
  Move(0, {-100, -300});
  Step();
  ExpectNear(ship->transform().position(), {2.3f, 1, 0});
  Step();  // held still
  ExpectNear(ship->transform().position(), {2.3f, 1, 0});
  Move(0, {100, -300});  // clamped at _max.x
  Step();
  ExpectNear(ship->transform().position(), {3, 1, 0});

  Up(0, {100, -300});
  Step();
  EXPECT_FALSE(ctl->_IsTouch);
  EXPECT_EQ(ctl->_LastXpos, 0);
  EXPECT_EQ(ctl->_LastYpos, 0);
  Step();
  // A new press far away, held: no jump from the zeroed last position.
  Down(0, {300, 500});
  Step();
  Step();
  ExpectNear(ship->transform().position(), {3, 1, 0});
  EXPECT_TRUE(InputController::Instance() == ctl);
  // The static Instance() must stop naming the controller once its object is gone, so that later
  // callers find null and not a dead pointer.
  w.Destroy(ship);
  Step();
  EXPECT_EQ(InputController::Instance(), nullptr);
}

TEST_F(InputControllerTest, FollowModeRidesAboveTheFingerAtItsSpeed) {
  InputController::ShakeCamOnMove() = false;
  ctl->speed = 6;  // 0.1 world units a frame
  bool lastTouch = false;
  int calls = 0;
  // Runs once in every stepped frame, touched or not. The frames add up to 1 + 1 + 60 + 1 = 63,
  // the last one being the frame that reports the release.
  InputController::GetInputAction() = [&](bool touching) {
    lastTouch = touching;
    ++calls;
  };
  Down(0, {100, 0});
  Step();
  ExpectNear(ship->transform().position(), {0, 0, 0});
  Step();
  // The finger is at (1, 0) in world units and the target lies 0.45 above it. The ship goes
  // straight towards that point, 6 / 60 = 0.1 a frame, and needs about 11 frames for the distance
  // of 1.1, so the second that follows is ample.
  ExpectNear(ship->transform().position(), Vec3{1, 0.45f, 0}.Normalized() * 0.1f);
  RunFor(1);
  ExpectNear(ship->transform().position(), {1, 0.45f, 0});
  EXPECT_TRUE(lastTouch);
  Up(0, {100, 0});
  Step();
  EXPECT_FALSE(lastTouch);
  EXPECT_EQ(calls, 63);
}

TEST_F(InputControllerTest, CameraDriftsWithTheObjectAndShakeHoldsControl) {
  // With no finger down, one frame moves the camera 0.1 towards a ship that stands 2 to the right,
  // and leaves its z at -10.
  ship->transform().SetPosition(Vec3{2, 0, 0});
  Step();
  ExpectNear(cam->transform().position(), {0.1f, 0, -10});

  ctl->ShakeCamOnDam(0.5f, 0.3f, true);
  EXPECT_TRUE(ctl->onShakeCam);
  EXPECT_FALSE(ctl->_canControl);
  // Point mode would carry the ship along with the finger's move below, so a ship still at (2, 0)
  // shows that control is held.
  ctl->_inputType = InputType::Point;
  Down(0, {0, 0});
  Step();
  Move(0, {100, 100});
  Step(3);
  ExpectNear(ship->transform().position(), {2, 0, 0});  // not tracked during the shake
  Vec3 c = cam->transform().position();
  EXPECT_NE(c.xy(), (Vec2{0, 0}));  // shaking, not following
  EXPECT_NEAR(c.z, -10, 1e-5f);
  // With the four frames above this makes 34, about 0.57 s. That is longer than either number
  // given to ShakeCamOnDam(), so the shake is over and control has come back.
  RunFor(0.5f);
  EXPECT_FALSE(ctl->onShakeCam);
  EXPECT_TRUE(ctl->_canControl);
}

// ---- drag and drop ---------------------------------------------------------------------------

struct DragTest : ToolkitTest {
  // Centred on the origin and 100 units wide, so presses within 50 units of the centre hit it. The
  // Button and the DragUI share the object, which lets the tests watch how a drag holds back
  // clicks.
  GameObject* box = Box("Box", {0, 0});
  Button* button = box->AddComponent<Button>();
  DragUI* drag = box->AddComponent<DragUI>();
  int clicks = 0;

  void SetUp() override {
    button->onClick.AddListener([this] { ++clicks; });
    // The two markers are the corners of the Limit mode: (1, 0.5) and (-1, -1) in world units.
    GameObject* tr = w.CreateObject("TopRight", canvas);
    tr->transform().SetLocalPosition(Vec2{100, 50});
    GameObject* bl = w.CreateObject("BotLeft", canvas);
    bl->transform().SetLocalPosition(Vec2{-100, -100});
    drag->limit_TopRight = tr;
    drag->limit_BotLeft = bl;
    Step();  // DragUI starts: takes the canvas and the button
  }
  Vec3 At() const { return box->transform().position(); }
};

// Modes without "delta" in their name put the object's centre under the pointer: (150, 80) becomes
// (1.5, 0.8). The delta modes keep the grab offset of (20, 10), which gives (1.3, 0.7). The
// All_delta_X and All_delta_Y rows both expect (1.3, 0).
TEST_F(DragTest, EveryModeThroughPointerEvents) {
  struct Case {
    TypeDrag mode;
    Vec3 during;  // pointer at (150, 80) canvas units, pressed at (20, 10) on the box
    Vec3 after;
    bool clickableDuring;
  };
  const Case cases[] = {
      {TypeDrag::All, {1.5f, 0.8f, 0}, {1.5f, 0.8f, 0}, false},
      {TypeDrag::X_axis, {1.5f, 0, 0}, {1.5f, 0, 0}, false},
      {TypeDrag::Y_axis, {0, 0.8f, 0}, {0, 0.8f, 0}, false},
      {TypeDrag::Limit, {1, 0.5f, 0}, {1, 0.5f, 0}, false},
      {TypeDrag::All_delta, {1.3f, 0.7f, 0}, {1.3f, 0.7f, 0}, false},
      {TypeDrag::Delay, {0, 0, 0}, {0, 0, 0}, true},  // two drag events are under 0.1 s
      {TypeDrag::ComeBackFirstPos, {1.5f, 0.8f, 0}, {0, 0, 0}, false},
      {TypeDrag::All_delta_X, {1.3f, 0, 0}, {1.3f, 0, 0}, false},
      {TypeDrag::All_delta_Y, {1.3f, 0, 0}, {1.3f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Each mode starts again from the origin, since most of them leave the box where it was
    // dropped.
    box->transform().SetPosition(Vec3{0, 0, 0});
    drag->typeDrag = c.mode;
    DragTo({20, 10}, {150, 80});
    ExpectNear(At(), c.during);
    EXPECT_TRUE(drag->isDraging);
    // A drag makes the button not interactable until the release, so that letting go is not taken
    // for a click. Delay has not begun to move the box here, so its button stays usable.
    EXPECT_EQ(button->interactable, c.clickableDuring);
    Up(0, {150, 80});
    Step();
    ExpectNear(At(), c.after);
    EXPECT_FALSE(drag->isDraging);
    EXPECT_TRUE(button->interactable);
    ExpectNear(Vec3{drag->posStart, 0}, {0, 0, 0});
    EXPECT_EQ(clicks, 0);
  }
}

TEST_F(DragTest, DelayLetsAQuickTapClickAndMovesOnlyAfterATenthOfASecond) {
  drag->typeDrag = TypeDrag::Delay;
  Down(0, {0, 0});
  Step();
  Up(0, {0, 0});
  Step();
  EXPECT_EQ(clicks, 1);
  ExpectNear(At(), {0, 0, 0});

  Down(0, {0, 0});
  Step();
  int events = 0;
  float x = 0;
  // Stops at the first frame in which the box moves. The cap of 20 ends the loop if it never does,
  // and the range check below then fails.
  while (At().x == 0 && events < 20) {
    x += 15;
    Move(0, {x, 0});
    Step();
    ++events;
    EXPECT_TRUE(button->interactable);
  }
  // Six or seven drag events of 1/60 s, as the float sum lands on either side of 0.1.
  EXPECT_GE(events, 6);
  EXPECT_LE(events, 7);
  // Once the delay is over the box is at the finger, not behind it by the distance covered while
  // waiting: after six events x is 90 and the box stands at 0.9.
  EXPECT_NEAR(At().x, x / 100, 1e-4f);
}

// Each axis is clamped by itself: (-50, 900) keeps its x of -0.5 and has only y cut, from 9 to
// 0.5. The finger stays down through all the cases, so the box must also come back from a limit.
TEST_F(DragTest, LimitHoldsTheObjectAtTheMarkersHoweverFarTheFingerGoes) {
  drag->typeDrag = TypeDrag::Limit;
  struct Case {
    Vec2 finger;
    Vec3 at;
  };
  Down(0, {0, 0});
  Step();
  for (Case c : {Case{{900, 900}, {1, 0.5f, 0}}, Case{{-900, -900}, {-1, -1, 0}},
                 Case{{-50, 900}, {-0.5f, 0.5f, 0}}, Case{{30, -20}, {0.3f, -0.2f, 0}}}) {
    Move(0, c.finger);
    Step();
    ExpectNear(At(), c.at);
  }
}

TEST_F(DragTest, SwitchedOffObjectIgnoresEvents) {
  // Switched off mid-drag: the drag goes on without it, the button stays as the drag left it.
  DragTo({0, 0}, {100, 0});
  ExpectNear(At(), {1, 0, 0});
  // From here the DragUI ignores the end of the drag as well as its moves, which is why isDraging
  // stays true and the button stays off after the release. Only a complete drag after switching on
  // again clears them.
  drag->SetActiveDragNew(false);
  Move(0, {200, 100});
  Step();
  Up(0, {200, 100});
  Step();
  ExpectNear(At(), {1, 0, 0});
  EXPECT_TRUE(drag->isDraging);
  EXPECT_FALSE(button->interactable);

  // Off, the image is deaf: a new press finds nothing and moves nothing.
  DragTo({100, 0}, {-100, 0});
  Up(0, {-100, 0});
  Step();
  ExpectNear(At(), {1, 0, 0});

  drag->SetActiveDragNew(true);
  DragTo({100, 0}, {-100, 0});
  ExpectNear(At(), {-1, 0, 0});
  Up(0, {-100, 0});
  Step();
  EXPECT_FALSE(drag->isDraging);

  // Unlike SetActiveDragNew(), this needs more than the flag to undo: with isCanActive set back by
  // hand, the image still takes no presses and the last drag moves nothing.
  drag->SetActiveDrag(false);
  EXPECT_FALSE(box->GetComponent<Image>()->raycastTarget);
  drag->isCanActive = true;  // SetActiveDrag leaves the image deaf for good
  DragTo({-100, 0}, {0, 0});
  ExpectNear(At(), {-1, 0, 0});
}

// DragUI gets each drag event itself and once more through the trigger. In Delay mode `timer`
// grows by one frame time per run of the operation, so it shows a double run: two drag events must
// give 2/60 s, not 4/60.
TEST_F(DragTest, RoutedEventsRunTheOperationOncePerEvent) {
  // A template that routes the drag events to DragUI as well as the level's check.
  drag->typeDrag = TypeDrag::Delay;
  auto* trigger = box->AddComponent<EventTrigger>();
  int checks = 0;
  trigger->AddListener(EventTriggerType::Drag, [this] { drag->OnDrag(); });
  trigger->AddListener(EventTriggerType::EndDrag, [&] {
    drag->EndDrag();
    ++checks;
  });
  DragTo({0, 0}, {50, 0});
  EXPECT_NEAR(drag->timer, 2 * kDt, 1e-6f);
  Up(0, {50, 0});
  Step();
  EXPECT_EQ(checks, 1);
  EXPECT_FALSE(drag->isDraging);
  // Called from code outside any event, it always runs.
  drag->OnDrag();
  drag->OnDrag();
  EXPECT_NEAR(drag->timer, 4 * kDt, 1e-6f);
}

TEST_F(DragTest, TemplateConfiguresTheDragAndOptionalFieldsMayBeLeftOut) {
  nlohmann::json tpl = nlohmann::json::parse(R"({
    "name": "Level", "rect": [0, 0, 720, 1280],
    "children": [
      {"name": "Ball", "rect": [-200, 0, 100, 100],
       "components": [{"type": "Image"}, {"type": "DragUI", "typeDrag": 1}]}
    ]})");
  TemplateReport report;
  GameObject* root = Templates::Instantiate(w, tpl, canvas, &report, "drag.json");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors[0]);
  Step();
  GameObject* ball = root->Find("Ball");
  auto* d = ball->GetComponent<DragUI>();
  // The number 1 in the template selects X_axis, so the finger's climb to y = 200 is dropped and
  // only x follows. The ball has no Button and names no limits, and neither may be reported as an
  // error.
  EXPECT_EQ(d->typeDrag, TypeDrag::X_axis);
  EXPECT_FALSE(d->button);
  DragTo({-200, 0}, {-100, 200});
  ExpectNear(ball->transform().position(), {-1, 0, 0});
}

// ---- drag panel ------------------------------------------------------------------------------

TEST_F(ToolkitTest, DragPanelKeepsTheGrabAndTheFingerInsideTheCanvas) {
  // Other starts as the lower sibling and is then moved above the panel, so the panel has index 0
  // until the press raises it to 1. At 50 by 50 units it does not cover the point pressed.
  GameObject* other = Box("Other", {0, 0}, {50, 50});
  GameObject* panel = Box("Panel", {0, 0}, {400, 300});
  GameObject* handle = Box("Handle", {0, 100}, {400, 100}, panel);
  handle->AddComponent<DragPanel>();
  other->transform().SetAsLastSibling();
  Step();

  Down(0, {50, 120});  // 50, 120 from the panel's centre
  Step();
  EXPECT_EQ(panel->GetSiblingIndex(), 1);  // brought to the front
  Move(0, {150, 220});
  Step();
  ExpectNear(panel->transform().localPosition(), {100, 100, 0}, 1e-3f);
  // The finger counts as (360, -640), the corner of the 720 by 1280 canvas. Less the grab offset
  // of (50, 120), this puts the panel at (310, -760).
  Move(0, {2000, -2000});  // far off the canvas: the finger counts at its edge
  Step();
  ExpectNear(panel->transform().localPosition(), {360 - 50, -640 - 120, 0}, 1e-3f);
  EXPECT_TRUE(handle->GetComponent<DragPanel>()->isDragging);
  Up(0, {2000, -2000});
  Step();
  EXPECT_FALSE(handle->GetComponent<DragPanel>()->isDragging);

  // A handle tagged "circlemini" moves the panel but leaves the drawing order alone.
  other->transform().SetAsLastSibling();
  handle->SetTag("circlemini");
  // The panel now stands at (310, -760) and its handle 100 higher, covering y from -710 to -610.
  // Pressing at y = -630 therefore hits the part of the handle that is still on the canvas.
  Down(0, {360 - 50, -640 + 10});
  Step();
  EXPECT_EQ(panel->GetSiblingIndex(), 0);
}

// ---- pinch zoom ------------------------------------------------------------------------------

struct ZoomTest : ToolkitTest {
  GameObject* tree = Box("Tree", {0, 0}, {300, 300});
  ZoomObject* zoom = tree->AddComponent<ZoomObject>();

  // The added scale is the change in finger distance times scaleFactor, held between minScale and
  // maxScale. Zooming also needs EnterInObject(true), which says that the pointer is over the
  // object.
  void SetUp() override {
    zoom->scaleFactor = 0.005f;
    zoom->maxScale = 2;
    zoom->minScale = 0.6f;
    Step();
    zoom->EnterInObject(true);
  }
  // Puts `fingers` down 200 px apart (one more 100 px above for the third), then spreads the
  // first two by `spread` px each side.
  float Pinch(int fingers, float spread) {
    // The third finger stays still: it is there to show that its mere presence stops the zoom.
    Vec2 at[3] = {{-100, 0}, {100, 0}, {0, 100}};
    for (int i = 0; i < fingers; ++i) Down(i, at[i]);
    Step();
    Move(0, at[0] - Vec2{spread, 0});
    if (fingers > 1) Move(1, at[1] + Vec2{spread, 0});
    Step();
    for (int i = 0; i < fingers; ++i) feed().PointerUp(i);
    Step();
    return tree->transform().localScale().x;
  }
};

TEST_F(ZoomTest, OnlyExactlyTwoFingersZoom) {
  struct Case {
    int fingers;
    float spread;
    float scale;
  };
  // Spreading by 50 on each side adds 100 px, and 100 * 0.005 = 0.5 gives 1.5. Spreading by 400
  // would give 5 and is held at 2, and closing by 90 would give 0.1 and is held at 0.6.
  for (Case c : {Case{2, 50, 1.5f}, Case{2, -25, 0.75f}, Case{1, 50, 1}, Case{3, 50, 1},
                 Case{2, 400, 2}, Case{2, -90, 0.6f}}) {
    SCOPED_TRACE(testing::Message() << c.fingers << " fingers, " << c.spread);
    tree->transform().SetLocalScale(1);
    EXPECT_NEAR(Pinch(c.fingers, c.spread), c.scale, 1e-4f);
    EXPECT_EQ(tree->transform().localScale().x, tree->transform().localScale().y);
  }
}

// The scale carries over from one pinch to the next, so the order of the calls matters: it goes 1,
// 1.25 and back to 1. The zoom adds and does not multiply, so closing by 25 undoes spreading by 25
// exactly.
TEST_F(ZoomTest, DirectionLimitsPointerAndSwitch) {
  zoom->typeZoom = TypeZoom::OnlyZoomIn;
  EXPECT_NEAR(Pinch(2, -25), 1, 1e-6f);  // closing does nothing
  EXPECT_NEAR(Pinch(2, 25), 1.25f, 1e-4f);
  zoom->typeZoom = TypeZoom::OnlyZoomOut;
  EXPECT_NEAR(Pinch(2, 25), 1.25f, 1e-4f);
  EXPECT_NEAR(Pinch(2, -25), 1, 1e-4f);
  zoom->typeZoom = TypeZoom::All;
  zoom->EnterInObject(false);
  EXPECT_FALSE(zoom->isZooming);
  EXPECT_NEAR(Pinch(2, 50), 1, 1e-6f);
  zoom->EnterInObject(true);
  zoom->isCanZoom = false;
  EXPECT_NEAR(Pinch(2, 50), 1, 1e-6f);
}

// ---- small behaviours ------------------------------------------------------------------------

TEST(HelperTest, DecimalRoundingCutsTowardZero) {
  struct Case {
    float num;
    int places;
    float want;
  };
  for (Case c : {Case{12.349f, 2, 12.34f}, Case{-1.25f, 1, -1.2f}, Case{0.29f, 2, 0.29f},
                 Case{-0.999f, 2, -0.99f}, Case{7.9f, 0, 7}, Case{3.14159f, 3, 3.141f}}) {
    SCOPED_TRACE(testing::Message() << c.num << " to " << c.places);
    EXPECT_FLOAT_EQ(Helper::DecimalRounding(c.num, c.places), c.want);
  }
}

// The start direction is straight down, and 90 degrees clockwise from there points left. 450 wraps
// round to 90, and -90 is expected to give the same result as 90, not the opposite turn.
TEST(HelperTest, GetDirectionFromAngle2TurnsClockwiseOnTheScreen) {
  const float h = std::sqrt(0.5f);
  struct Case {
    float angle;
    Vec3 want;
  };
  for (Case c :
       {Case{0, {0, -1, 0}}, Case{90, {-1, 0, 0}}, Case{180, {0, 1, 0}}, Case{45, {-h, -h, 0}},
        Case{270, {1, 0, 0}}, Case{450, {-1, 0, 0}}, Case{-90, {-1, 0, 0}}}) {
    SCOPED_TRACE(c.angle);
    ExpectNear(Helper::GetDirectionFromAngle_2({0, -1, 0}, c.angle, {5, 5, 0}), c.want, 1e-6f);
  }
  ExpectNear(Helper::GetPointDistanceFromObject(3, {0, 2, 0}, {1, 1, 0}), {1, 5, 0});
}

TEST_F(ToolkitTest, HelperActionsRunOnceAndEndWithTheirObject) {
  GameObject* a = w.CreateObject("A");
  GameObject* b = w.CreateObject("B");
  int timed = 0, gone = 0, waited = 0, unbound = 0;
  bool ready = false;
  Helper::StartAction(
      a, [&] { ++timed; }, 0.5f);
  Helper::StartAction(
      b, [&] { ++gone; }, 0.5f);
  Helper::StartAction(
      a, [&] { ++waited; }, [&] { return ready; });
  // Takes no owner, unlike the calls above, so no object's end can cancel it.
  Helper::StartActionNotUseCorutines([&] { ++unbound; }, 0.5f);
  w.Destroy(b);
  RunFor(0.4f);
  EXPECT_EQ(timed, 0);
  ready = true;
  Step();
  EXPECT_EQ(waited, 1);
  RunFor(0.2f);
  EXPECT_EQ(timed, 1);
  EXPECT_EQ(gone, 0);
  EXPECT_EQ(unbound, 1);
  // Another second shows that none of the three actions repeats, and that the one whose object was
  // destroyed does not come late.
  RunFor(1);
  EXPECT_EQ(timed + waited + unbound, 3);
}

TEST_F(ToolkitTest, LookAtToDirectionAndShuffle) {
  GameObject* arrow = w.CreateObject("Arrow");
  Step();
  // The angle is that of the direction plus 90 degrees, so pointing right gives 90. The high speed
  // completes the turn in a single call.
  Helper::LookAtToDirection({1, 0, 0}, arrow->transform(), 500);
  EXPECT_NEAR(arrow->transform().worldRotationZ(), 90, 1e-3f);
  // A slow turn goes part of the short way: from 90 towards 180 (direction (0, 1) + 90).
  Helper::LookAtToDirection({0, 1, 0}, arrow->transform(), 30);  // half of the way
  EXPECT_NEAR(arrow->transform().worldRotationZ(), 135, 1e-2f);

  std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
  // Shuffles in place and returns the same vector. The order is random and could even come out
  // unchanged, so only the elements are checked, after sorting a copy.
  std::vector<int>& same = Helper::DisruptiveList(v);
  EXPECT_EQ(&same, &v);
  std::vector<int> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ToolkitTest, DisableMeSwitchesOffAfterEveryActivation) {
  GameObject* spark = w.CreateObject("Spark");
  spark->AddComponent<DisableMe>();
  // The object goes out about one second after it is switched on: still active at 0.95 s, off by
  // 1.05 s. The second round shows that SetActive(true) starts the wait afresh.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    RunFor(0.95f);
    EXPECT_TRUE(spark->activeSelf());
    RunFor(0.1f);
    EXPECT_FALSE(spark->activeSelf());
    spark->SetActive(true);
  }
}

TEST(CameraAspectTest, WidensTheViewOnlyOnNarrowScreens) {
  struct Case {
    int w, h;
    float size;
  };
  // The reference shape is 720 by 1280, a width to height ratio of 0.5625. At 720 by 1440 the
  // ratio is 0.5, so the view grows by 0.5625 / 0.5 = 1.125 to keep its width, while the wider 900
  // by 1200 keeps 6.4.
  for (Case c : {Case{720, 1440, 6.4f * 1.125f}, Case{900, 1200, 6.4f}, Case{720, 1280, 6.4f}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    World w;
    World::Scope scope(w);
    // Set before the component is added, because no frame is stepped here: the camera size must be
    // right as soon as AddComponent() returns.
    w.Get<Input>().SetScreenSize(c.w, c.h);
    Camera* cam = Camera::CreateMain(w);
    cam->gameObject()->AddComponent<CameraAspect>();
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-5f);
  }
}

TEST_F(ToolkitTest, RotateSpinsAboutTheVerticalAxisAndWeightIsKept) {
  GameObject* coin = w.CreateObject("Coin");
  coin->transform().SetLocalEulerAngles({0, 10, 30});
  coin->AddComponent<Rotate>();
  // Half a second turns y from 10 to 60, that is 100 degrees a second, while x and z keep the
  // values they were given.
  RunFor(0.5f);
  ExpectNear(coin->transform().localEulerAngles(), {0, 60, 30}, 1e-3f);

  auto* weight = coin->AddComponent<WeightObject>();
  weight->weight = 3;
  EXPECT_EQ(weight->Weight(), 3);
  EXPECT_EQ(weight->rectTransform, &coin->transform());
}

// ---- physics-driven behaviours ---------------------------------------------------------------

namespace {

// Plays the level's part for the drops: it tells which choice is current and counts the merges
// reported to it.
struct Pond : Component, IWaterDropController {
  int currentChoice = 0;
  int unified = 0;
  int CurrentChoice() const override { return currentChoice; }
  void WaterUnify() override { ++unified; }
};

}  // namespace

TEST_F(ToolkitTest, DraggedDropMergesTheDropItTouches) {
  auto* pond = canvas->AddComponent<Pond>();
  GameObject* drops[2];
  for (int i = 0; i < 2; ++i) {
    drops[i] = Box(i ? "Drop1" : "Drop0", {i ? 200.f : -200.f, 0});
    drops[i]->AddComponent<CircleCollider2D>()->SetTrigger(true);
    drops[i]->AddComponent<CollisionWater>()->currentChoice = i;
    drops[i]->AddComponent<DragUI>();
  }
  // Matches the choice of drop 0, the one that is dragged. Both drops carry the same behaviour and
  // touch each other, so without a difference between them the merge could be counted twice.
  pond->currentChoice = 0;
  Step();
  // Stops 220 units short of the other drop's centre, well clear of it. The later move to 150
  // leaves the centres 50 apart, which makes the 100 unit wide drops overlap.
  DragTo({-200, 0}, {-20, 0});
  RunFor(0.1f);
  EXPECT_EQ(pond->unified, 0);  // not touching yet
  Move(0, {150, 0});
  Step(3);
  Up(0, {150, 0});
  Step();
  EXPECT_EQ(pond->unified, 1);  // only the dragged drop reacts
  EXPECT_TRUE(drops[0]->activeSelf());
  EXPECT_FALSE(drops[1]->activeSelf());
  // Leaves time for the surviving drop to grow to 1.1 times its size.
  RunFor(0.3f);
  EXPECT_NEAR(drops[0]->transform().localScale().x, 1.1f, 1e-4f);
}

TEST_F(ToolkitTest, MeteoriteFromTheTopFallsOntoTheEarth) {
  // The width matters: the rock may fall up to 45 degrees off vertical, so on its way down to the
  // earth's top edge at y = -3.5 it can drift 3.5 sideways, and the earth reaches 3.6 to each
  // side.
  GameObject* earth = Box("Earth", {0, -400}, {720, 100});
  earth->SetTag("Earth");
  earth->AddComponent<BoxCollider2D>()->SetTrigger(true);
  GameObject* hitFx = Box("EarthHit", {0, 0}, {10, 10});
  hitFx->SetActive(false);
  auto* earthObj = earth->AddComponent<EarthLv84Obj>();
  // The pool is given an effect that is switched off, and the hit is expected to switch on this
  // very object.
  earthObj->poolHits.emplace_back(hitFx);

  GameObject* rock = Box("Rock", {0, 0}, {40, 40});
  rock->SetTag("Meteorite");
  rock->AddComponent<CircleCollider2D>()->SetTrigger(true);
  auto* meteor = rock->AddComponent<MeteoriteObj>();
  meteor->speedMove = 6;
  GameObject* rockFx = Box("RockHit", {0, 0}, {10, 10});
  rockFx->SetActive(false);
  meteor->poolHits.emplace_back(rockFx);

  int posts = 0;
  EventDispatcher::Instance()->RegisterListener(EventID::METEORITE_COLLISION_EARTH,
                                                EventCallback([&] { ++posts; }));
  Step();
  meteor->SetMove(TypePosSpawn::Top, Vec3{0, 0, 0}, canvas);
  Vec3 d = meteor->directionMove;
  EXPECT_LT(d.y, -0.7f);  // within 45 degrees of straight down
  EXPECT_NEAR(d.Length(), 1, 1e-5f);
  // At speed 6 the rock travels 5.4 units, at least 3.8 of them downwards, enough to reach the
  // earth. A meteorite also goes out by itself after a second, so stopping at 0.9 s shows that the
  // hit switched it off.
  RunFor(0.9f);
  EXPECT_FALSE(rock->activeSelf());
  EXPECT_FALSE(meteor->IsMove);
  EXPECT_TRUE(rockFx->activeSelf());
  EXPECT_FALSE(earth->activeSelf());
  EXPECT_TRUE(hitFx->activeSelf());
  // The earth's effect appears at the earth's own centre, wherever the rock struck.
  ExpectNear(hitFx->transform().position(), {0, -4, 0});
  EXPECT_EQ(posts, 1);
}

TEST_F(ToolkitTest, MeteoritesFlyAwayFromTheirSideAndGoOutAfterASecond) {
  struct Case {
    TypePosSpawn type;
    Vec2 sign;  // which way the direction must lean
  };
  for (Case c : {Case{TypePosSpawn::Left, {-1, 0}}, Case{TypePosSpawn::Right, {1, 0}},
                 Case{TypePosSpawn::Botton, {0, 1}}, Case{TypePosSpawn::Top, {0, -1}}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    GameObject* rock = w.CreateObject("Rock");
    auto* m = rock->AddComponent<MeteoriteObj>();
    // The direction is random within its sector, so it is drawn twenty times. A dot product of at
    // least sqrt(0.5) with the unit vector `sign` means no more than 45 degrees away from it.
    for (int i = 0; i < 20; ++i) {
      rock->SetActive(true);
      m->SetMove(c.type, Vec3{1, 2, 0}, nullptr);
      Vec2 d = m->directionMove.xy();
      EXPECT_GE(Vec2::Dot(d, c.sign), std::sqrt(0.5f) - 1e-5f);
    }
    Vec3 start = rock->transform().position();
    // All the SetMove() calls were made without a step between them, so the second of flight
    // counts from here: still moving at 0.5 s, out by 1.05 s.
    RunFor(0.5f);
    EXPECT_NEAR(Vec3::Distance(rock->transform().position(), start), m->speedMove * 0.5f, 1e-3f);
    RunFor(0.55f);
    EXPECT_FALSE(rock->activeSelf());
  }
}

namespace {

// A minimal level whose only purpose is to have its record arrays filled from a template. It has
// to be registered below so that the template can name it as a component type.
struct ToolkitRecordsLevel : Component {
  QV_COMPONENT(ToolkitRecordsLevel)
  std::vector<WaterPipe> WaterPipes;
  std::vector<Torch> torches;
  void Describe(Fields& f) override {
    // The name serves twice: as the key of the array in the template's component, and as the first
    // part of child names such as WaterPipes_0_pipeBtn, which supply the objects of record 0.
    f.Records("WaterPipes", WaterPipes);
    f.Records("torches", torches);
  }
};
QV_REGISTER_COMPONENT(ToolkitRecordsLevel);

}  // namespace

TEST(RecordsTest, TemplatesFillRecordArraysWithEnumerationsAndObjects) {
  World w;
  nlohmann::json tpl = nlohmann::json::parse(R"({
    "name": "Level_60",
    "components": [{"type": "ToolkitRecordsLevel", "WaterPipes": [{"type": 2, "valueAlpha": 0.5}]}],
    "children": [
      {"name": "WaterPipes_0_pipeBtn", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "torches_0_posSetFire"}, {"name": "torches_0_fire"},
      {"name": "torches_1_posSetFire"}, {"name": "torches_1_fire"}
    ]})");
  TemplateReport report;
  GameObject* root = Templates::Instantiate(w, tpl, nullptr, &report, "records.json");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors[0]);
  auto* level = root->GetComponent<ToolkitRecordsLevel>();
  // This record is put together from two sources: type and valueAlpha come from the JSON array,
  // pipeBtn from the child with the matching name.
  ASSERT_EQ(level->WaterPipes.size(), 1u);
  EXPECT_EQ(level->WaterPipes[0].type, TypeWaterPipe::Vertical);
  EXPECT_EQ(level->WaterPipes[0].valueAlpha, 0.5f);
  EXPECT_EQ(level->WaterPipes[0].pipeBtn.get(),
            root->Find("WaterPipes_0_pipeBtn")->GetComponent<Button>());
  // The template holds no torches array at all, so both records exist only because children are
  // named torches_0_ and torches_1_.
  ASSERT_EQ(level->torches.size(), 2u);
  EXPECT_EQ(level->torches[1].fire.get(), root->Find("torches_1_fire"));
  EXPECT_FALSE(level->torches[1].isFired);
  // These two fields start at -1, which keeps an unset record apart from one that refers to index
  // or value 0.
  EXPECT_EQ(NumberScene{}.remberIndexParent, -1);
  EXPECT_EQ(FarmeScene{}.value, -1);
}

// ---- the home scene's canvas and play area ---------------------------------------------------

TEST_F(ToolkitTest, LimitWithoutMarkersKeepsToThePlayArea) {
  auto* area = canvas->AddComponent<PlayArea>();
  auto marker = [&](const char* name, Vec2 at) {
    GameObject* g = w.CreateObject(name, canvas);
    g->transform().SetLocalPosition(at);
    return g;
  };
  area->BoundTop = marker("BoundTop", {0, 420});
  area->BoundBottom = marker("BoundBottom", {0, -500});
  area->BoundLeft = marker("BoundLeft", {-340, 0});
  area->BoundRight = marker("BoundRight", {340, 0});
  GameObject* level = w.CreateObject("Level", canvas);
  // Sits under a level, not directly on the canvas, so DragUI has to look further up than its
  // parent to find the Canvas and the PlayArea.
  GameObject* kite = Box("Kite", {0, 0}, {100, 100}, level);
  auto* drag = kite->AddComponent<DragUI>();
  drag->typeDrag = TypeDrag::Limit;
  Step();
  EXPECT_EQ(drag->parentCanvasOfImageToMove.get(), canvas->GetComponent<Canvas>());
  // DragUI was given no limit markers, so the area's bounds apply: x stops at 340 units, or 3.4,
  // and y at 4.2 above and -5 below.
  DragTo({0, 0}, {600, 600});
  ExpectNear(kite->transform().position(), {3.4f, 4.2f, 0});
  Move(0, {-600, -600});
  Step();
  ExpectNear(kite->transform().position(), {-3.4f, -5, 0});
}

// ---- the playground template -----------------------------------------------------------------

struct DemoTest : ToolkitTest {
  GameObject* demo = nullptr;
  ToolkitDemo* script = nullptr;
  void SetUp() override {
    TemplateReport report;
    demo = Templates::Instantiate(w, "Samples/ToolkitDemo", nullptr, &report);
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(report.ok()) << report.errors[0];
    demo->GetComponent<Canvas>()->SetWorldCamera(cam);
    // From here on `canvas` points to a destroyed object, so tests on this fixture must find their
    // objects through `demo` and not call Box() without a parent.
    w.Destroy(canvas);  // the playground brings its own canvas
    script = demo->GetComponent<ToolkitDemo>();
    Step();
  }
  Vec3 At(const char* name) { return demo->Find(name)->transform().position(); }
};

TEST_F(DemoTest, DragPinchTapAndShake) {
  DragTo({-220, 340}, {-100, 0});
  Up(0, {-100, 0});
  Step();
  ExpectNear(At("Frog"), {-1, 0, 0});
  // The finger also climbs from 130 to 300, but the car follows in x only and keeps its height of
  // 1.3.
  DragTo({-200, 130}, {0, 300});
  Up(0, {0, 300});
  Step();
  ExpectNear(At("Car"), {0, 1.3f, 0});

  // The fingers go from 120 to 160 px apart. The 40 px gained add 0.24 to the scale, so this tree
  // grows by 0.006 a pixel.
  Down(1, {-60, -414});
  Down(2, {60, -414});
  Step();
  Move(1, {-80, -414});
  Move(2, {80, -414});
  Step();
  feed().PointerUp(1);
  feed().PointerUp(2);
  Step();
  EXPECT_NEAR(demo->Find("Tree")->transform().localScale().x, 1.24f, 1e-4f);

  Down(0, {240, -130});
  Step();
  Up(0, {240, -130});
  Step();
  EXPECT_EQ(demo->Find("txtBell")->GetComponent<Text>()->text, "Rang 1 time");

  // A shake held for half a second drops the apples once; the next one hangs them back.
  Vec3 hung = At("apples_0");
  // The first shake lets the apples down and the second puts them back, so applesDown is true
  // after round 0 only.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 30; ++i) {
      // The sideways reading changes sign every three frames, and its squared length is 3.5 * 3.5
      // + 1 = 13.25 in both directions. Thirty frames make the half second that the shake has to
      // last.
      feed().SetAcceleration({i % 6 < 3 ? 3.5f : -3.5f, -1, 0});
      Step();
    }
    feed().SetAcceleration({0, -1, 0});
    // The calm stretch lets the apples finish moving and isShake fall back to false, without which
    // the next round would not count as a new shake.
    RunFor(1.5f);
    EXPECT_EQ(script->applesDown, round == 0);
    EXPECT_FALSE(script->isShake);
  }
  ExpectNear(At("apples_0"), hung, 1e-3f);
}

// The playground as a person plays it on the desktop: the mouse drags, the wheel pinches, S
// shakes.
TEST(DemoDesktopTest, MouseWheelAndShakeKeyPlayThePlayground) {
  // The session gets a scratch folder for its files and opens no audio, so the test neither reads
  // nor leaves data elsewhere.
  qvtest::ScratchDir dir;
  qvtest::LogCapture quiet;
  app::DesktopSessionOptions options{dir.path().string(), /*openAudio=*/false};
  options.fallbackTemplate = "Samples/ToolkitDemo";  // as the window's --template sets it
  options.bootScene = false;
  app::DesktopSession session(options);
  ASSERT_TRUE(session.showingFallback());
  app::DesktopControls controls(session.fingers());
  // The controls tick before the session steps, so that the finger events they make are there for
  // the same frame.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      controls.Tick(kDt);
      session.Step(kDt);
    }
  };
  GameObject* demo = session.world().Find("ToolkitDemo");
  ASSERT_NE(demo, nullptr);
  frames(1);

  controls.MouseDown({0, 340});  // the ball springs back
  frames(1);
  // Moves 50 units from the press, far enough to start a drag before the ball is taken to its
  // goal.
  controls.MouseMove({30, 300});
  frames(1);
  controls.MouseMove({100, 100});
  frames(1);
  ExpectNear(demo->Find("Ball")->transform().position(), {1, 1, 0});
  controls.MouseUp({100, 100});
  frames(1);
  ExpectNear(demo->Find("Ball")->transform().position(), {0, 3.4f, 0});

  GameObject* tree = demo->Find("Tree");
  // The wheel is turned over the tree and acts as a pinch there over a number of frames, so the
  // test waits 40 of them and checks a range instead of an exact scale.
  controls.Wheel({0, -414}, 3);
  frames(40);
  EXPECT_GT(tree->transform().localScale().x, 1.2f);
  EXPECT_LE(tree->transform().localScale().x, 1.6f);

  auto* script = demo->GetComponent<ToolkitDemo>();
  EXPECT_TRUE(controls.KeyDown("S"));
  // One and a half seconds cover the shake started by the key, the apples' fall to groundY and the
  // return to calm.
  frames(90);
  EXPECT_TRUE(script->applesDown);
  EXPECT_FALSE(script->isShake);  // calm again, ready for the next shake
  EXPECT_NEAR(demo->Find("apples_1")->transform().localPosition().y, script->groundY, 1e-3f);
}

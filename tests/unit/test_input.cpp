/*
 * Feeds pointer, key, text and accelerometer events to an Input and checks what game code reads
 * from it frame by frame, then checks how screen, canvas and world points convert. Events given to
 * feed() wait until World::Step starts the next frame, so a test feeds first, steps, and then
 * reads. States such as Began, Ended or a key going down last for one step. A test builds its own
 * World, with its own Input and cameras, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

using namespace eng;

namespace {

constexpr float kDt = 1 / 60.f;

// A failure is reported at the lines in here, not at the caller, so a loop over cases needs a
// SCOPED_TRACE to tell which case failed.
void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST(Input, TouchPhasesAcrossFrames) {
  World w;
  Input& in = w.Get<Input>();
  in.feed().PointerDown(0, {100, 200});
  EXPECT_EQ(in.touchCount(), 0);  // nothing before the frame starts
  w.Step(kDt);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2{});
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButtonDown(1));

  w.Step(kDt);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(in.GetMouseButtonDown(0));

  // The touch stood at (100, 200) and ends the frame at (110, 180), so the delta is (10, -20) from
  // last frame's place and not just the second move. The press position stays where the finger
  // went down.
  in.feed().PointerMove(0, {105, 190});
  in.feed().PointerMove(0, {110, 180});  // moves within a frame add up
  w.Step(kDt);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{10, -20}));
  EXPECT_EQ(in.GetTouch(0).pressPosition, (Vec2{100, 200}));
  EXPECT_EQ(in.mousePosition(), (Vec3{110, 180, 0}));

  // A release can carry a last movement: from (110, 180) to (120, 180) is (10, 0). The ended touch
  // stays listed for this frame and is gone after the next step.
  in.feed().PointerUp(0, {120, 180});
  w.Step(kDt);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{10, 0}));
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));

  w.Step(kDt);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.GetMouseButtonUp(0));
}

TEST(Input, TapWithinOneFrameIsSeenDownThenUp) {
  World w;
  Input& in = w.Get<Input>();
  in.feed().PointerDown(0, {10, 10});
  // Were both events applied in one frame, code that polls could miss the tap, so the release is
  // held back until the next step.
  in.feed().PointerUp(0, {10, 10});
  in.feed().PointerDown(1, {50, 50});  // after the deferred release: waits with it
  w.Step(kDt);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.touchCount(), 1);
  w.Step(kDt);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  // Finger 0 is still listed as it ends, and finger 1 begins in the same frame, since events keep
  // their order even when one is put off.
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(1).fingerId, 1);
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
}

TEST(Input, TouchesKeepTheOrderFingersWentDown) {
  World w;
  Input& in = w.Get<Input>();
  in.feed().PointerDown(7, {1, 1});
  w.Step(kDt);
  // Finger 2 has the lower id but came later, so it stays second. The cancelled finger 7 keeps its
  // place for the frame that reports it.
  in.feed().PointerDown(2, {2, 2});
  in.feed().PointerCancel(7);
  w.Step(kDt);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).fingerId, 7);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(in.GetTouch(1).fingerId, 2);
  ASSERT_NE(in.FindTouch(2), nullptr);
  EXPECT_EQ(in.FindTouch(2)->position, (Vec2{2, 2}));
  EXPECT_FALSE(in.GetMouseButton(0));  // finger 0 is the mouse, and it is not down
}

TEST(Input, BadPointerEventsAreReportedAndIgnored) {
  World w;
  Input& in = w.Get<Input>();
  std::vector<std::string> warnings;
  // The sink refers to the local warnings list, so it has to be removed before the test ends.
  // Quiet mode does not keep warnings from a sink.
  int sink = Debug::AddSink([&](LogLevel l, std::string_view s) {
    if (l == LogLevel::Warning) warnings.emplace_back(s);
  });
  Debug::SetQuiet(true);
  // 10 is refused for the id itself, while 3 and 4 were never put down. None of them may create a
  // touch.
  in.feed().PointerDown(10, {0, 0});
  in.feed().PointerMove(3, {0, 0});
  in.feed().PointerUp(4);
  w.Step(kDt);
  Debug::SetQuiet(false);
  Debug::RemoveSink(sink);
  EXPECT_EQ(in.touchCount(), 0);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("pointer id 10"), std::string::npos);
  EXPECT_NE(warnings[1].find("pointer 3 moved while up"), std::string::npos);
}

TEST(Input, KeysByNameWithAliases) {
  World w;
  Input& in = w.Get<Input>();
  // Names ignore case, and Escape, Esc and Back are one key, so a single KeyDown answers to all
  // three.
  in.feed().KeyDown("Escape");
  in.feed().KeyDown("A");
  w.Step(kDt);
  EXPECT_TRUE(in.GetKeyDown("escape"));
  EXPECT_TRUE(in.GetKeyDown("Esc"));
  EXPECT_TRUE(in.GetKeyDown("Back"));
  EXPECT_TRUE(in.GetKey("a"));
  EXPECT_FALSE(in.GetKeyUp("A"));
  w.Step(kDt);
  EXPECT_FALSE(in.GetKeyDown("Escape"));
  EXPECT_TRUE(in.GetKey("Escape"));
  in.feed().KeyUp("Escape");
  in.feed().KeyDown("Space");
  in.feed().KeyUp("Space");  // down and up together: up comes a frame later
  w.Step(kDt);
  EXPECT_TRUE(in.GetKeyUp("Escape"));
  EXPECT_FALSE(in.GetKey("Escape"));
  EXPECT_TRUE(in.GetKeyDown("Space"));
  w.Step(kDt);
  EXPECT_TRUE(in.GetKeyUp("Space"));
  EXPECT_TRUE(in.GetKey("A"));
}

TEST(Input, TypedTextCarriesEditingKeys) {
  World w;
  Input& in = w.Get<Input>();
  in.feed().Text("4é");
  in.feed().KeyDown("Backspace");
  in.feed().KeyDown("Enter");
  w.Step(kDt);
  // Backspace and Enter join the typed text as \b and \n, in the order they came, and Enter also
  // counts as the key Return. The string is empty again one step later.
  EXPECT_EQ(in.inputString(), "4é\b\n");
  EXPECT_TRUE(in.GetKeyDown("Return"));
  w.Step(kDt);
  EXPECT_EQ(in.inputString(), "");
}

TEST(Input, AccelerometerRestsAtMinusYAndUpdatesPerFrame) {
  World w;
  Input& in = w.Get<Input>();
  EXPECT_EQ(in.acceleration(), (Vec3{0, -1, 0}));
  // Like other events the new value waits for the step. It arrives unchanged, with y = 2 neither
  // clamped nor scaled to unit length.
  in.feed().SetAcceleration({0.5f, 2.0f, -1});
  EXPECT_EQ(in.acceleration(), (Vec3{0, -1, 0}));
  w.Step(kDt);
  EXPECT_EQ(in.acceleration(), (Vec3{0.5f, 2.0f, -1}));
}

TEST(Input, CanvasIsLetterboxedIntoTheScreen) {
  struct Case {
    int w, h;
    Vec2 screen, canvas;
  };
  // The 720 x 1280 canvas is scaled by the smaller of the two ratios and centred. On 1280 x 720
  // that is 720 / 1280 = 0.5625, so the canvas is 405 pixels wide and starts at (1280 - 405) / 2 =
  // 437.5. On 1080 x 2400 it is 1.5, giving 1920 pixels of height and 240 above and below.
  const Case cases[] = {
      {720, 1280, {360, 640}, {0, 0}},        {720, 1280, {0, 0}, {-360, -640}},
      {1080, 1920, {1080, 1920}, {360, 640}}, {1280, 720, {640, 360}, {0, 0}},
      {1280, 720, {437.5f, 0}, {-360, -640}},  // bars left and right
      {1080, 2400, {0, 240}, {-360, -640}},    // bars above and below
  };
  for (const Case& c : cases) {
    World w;
    Input& in = w.Get<Input>();
    in.SetScreenSize(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    ExpectNear(in.ScreenToCanvas(c.screen), c.canvas);
    ExpectNear(in.CanvasToScreen(c.canvas), c.screen);
  }
  // No screen size is set here, so the default 720 x 1280 applies and the touch in the corner
  // lands on the canvas corner.
  World w;
  Input& in = w.Get<Input>();
  in.feed().PointerDown(0, {720, 1280});
  w.Step(kDt);
  ExpectNear(in.GetTouch(0).canvasPosition, {360, 640});
}

TEST(Camera, ConvertsBetweenScreenWorldAndViewport) {
  World w;
  Camera* cam = Camera::CreateMain(w);
  EXPECT_EQ(Camera::main(w), cam);
  EXPECT_EQ(cam->transform().position(), (Vec3{0, 0, -10}));
  EXPECT_NEAR(cam->aspect(), 720.f / 1280.f, 1e-6f);

  Vec3 centre = cam->ScreenToWorldPoint({360, 640, 10});
  EXPECT_NEAR(centre.x, 0, 1e-5f);
  EXPECT_NEAR(centre.y, 0, 1e-5f);
  EXPECT_NEAR(centre.z, 0, 1e-5f);  // z is the distance in front of the camera
  // The view reaches 6.4 units up from its centre and 6.4 x 720 / 1280 = 3.6 to the side. The
  // projection is orthographic, so a depth of 0 leaves x and y unaffected.
  Vec3 corner = cam->ScreenToWorldPoint({720, 1280, 0});
  ExpectNear(corner.xy(), {3.6f, 6.4f});
  ExpectNear(cam->ViewportToWorldPoint({1, 1, 0}).xy(), {3.6f, 6.4f});
  ExpectNear(cam->ViewportToWorldPoint({0, 0.5f, 0}).xy(), {-3.6f, 0});
  ExpectNear(cam->WorldToScreenPoint({-3.6f, -6.4f, 0}).xy(), {0, 0});
  ExpectNear(cam->WorldToViewportPoint({1.8f, 3.2f, 0}).xy(), {0.75f, 0.75f});

  // A canvas object at canvas (360, 640) sits at the same world point.
  GameObject* root = w.CreateObject("Canvas");
  root->AddComponent<Canvas>();
  GameObject* item = w.CreateObject("Item", root);
  // 100 canvas units make one world unit, so (360, 640) falls on the corner found above.
  item->transform().SetLocalPosition(Vec2{360, 640});
  ExpectNear(item->transform().position().xy(), {3.6f, 6.4f});

  // Moving and zooming the camera moves what the screen shows.
  cam->transform().SetPosition(Vec3{1, 0, -10});
  // Half the height is now 3.2 and half the width 3.2 x 0.5625 = 1.8; with the camera at x = 1 the
  // right edge is at 2.8. Doubling the pixels below keeps the aspect and so the same corner.
  cam->orthographicSize = 3.2f;
  ExpectNear(cam->ScreenToWorldPoint({720, 1280, 0}).xy(), {2.8f, 3.2f});
  w.Get<Input>().SetScreenSize(1440, 2560);
  ExpectNear(cam->ScreenToWorldPoint({1440, 2560, 0}).xy(), {2.8f, 3.2f});
}

// An untagged camera serves as long as no enabled main camera exists. The last check shows that a
// disabled main camera is not returned even when it is the one left.
TEST(Camera, MainPrefersTheTaggedEnabledCamera) {
  World w;
  EXPECT_EQ(Camera::main(w), nullptr);
  Camera* other = w.CreateObject("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(w), other);
  Camera* main = Camera::CreateMain(w);
  EXPECT_EQ(Camera::main(w), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(w), other);
  w.DestroyImmediate(other->gameObject());
  EXPECT_EQ(Camera::main(w), nullptr);
}

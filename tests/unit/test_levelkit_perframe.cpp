/*
 * Checks that steps written for 60 frames per second cover the same distance at other frame rates.
 * PerFrame scales a step by the frame time, and EachFrame runs a callback once a frame for as long
 * as its owner lives and game time is moving.
 */
#include <gtest/gtest.h>

#include "levels/kit/PerFrame.h"
#include "tests/unit/LevelKitFixture.h"

using namespace eng;

namespace {

using PerFrameTest = qvtest::KitScene;

TEST(KitPerFrame, AStepWrittenFor60FpsScalesWithTheFrameTime) {
  struct Case {
    float step, dt, out;
  };
  // The step is multiplied by the frame time times 60: at 30 fps 0.01 doubles to 0.02, at 120 fps
  // -1.3 halves to -0.65.
  const Case cases[] = {
      {0.01f, 1 / 60.f, 0.01f},
      {0.01f, 1 / 30.f, 0.02f},
      {-1.3f, 1 / 120.f, -0.65f},
      {5, 0, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(levelkit::PerFrame(c.step, c.dt), c.out, 1e-6f);
}

// A hand turned "−0.3° per frame" goes as far in a second at 30, 60 or 144 fps.
TEST_F(PerFrameTest, PerFrameStepsCoverTheSameGroundAtAnyFrameRate) {
  for (float fps : {30.f, 60.f, 144.f}) {
    SCOPED_TRACE(fps);
    float angle = 90;
    int calls = 0;
    // A separate owner for each rate lets the callback end before the locals it captures by
    // reference go out of scope.
    GameObject* owner = w.CreateObject("owner", level);
    levelkit::EachFrame(owner, [&] {
      angle += levelkit::PerFrame(-0.3f);
      ++calls;
    });
    for (int i = 0; i < static_cast<int>(fps); ++i) w.Step(1 / fps);
    EXPECT_EQ(calls, static_cast<int>(fps));  // once a frame, from the next step on
    // One second of -0.3 per frame at 60 fps is -18 degrees, whatever the real rate.
    EXPECT_NEAR(angle, 90 - 18, 1e-2f);
    w.Destroy(owner);
    w.Step(1 / fps);
    const int after = calls;
    w.Step(1 / fps);
    EXPECT_EQ(calls, after);  // ended with its owner
  }
}

TEST_F(PerFrameTest, EachFramePausesWithTheTimeScale) {
  int calls = 0;
  levelkit::EachFrame(level, [&] { ++calls; });
  Step(3);
  EXPECT_EQ(calls, 3);
  w.SetTimeScale(0);
  Step(3);
  EXPECT_EQ(calls, 3);
  w.SetTimeScale(1);
  Step(2);
  EXPECT_EQ(calls, 5);
}

}  // namespace

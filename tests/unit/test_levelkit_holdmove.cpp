#include <gtest/gtest.h>

#include "levels/kit/HoldMove.h"
#include "tests/unit/LevelKitFixture.h"

using namespace eng;

namespace {

using HoldMoveTest = qvtest::KitScene;

TEST(KitHoldMove, BothArrowsHeldCancelOut) {
  EXPECT_EQ(levelkit::HeldDirection(false, false), 0);
  EXPECT_EQ(levelkit::HeldDirection(true, false), -1);
  EXPECT_EQ(levelkit::HeldDirection(false, true), 1);
  EXPECT_EQ(levelkit::HeldDirection(true, true), 0);
}

// One frame's step at 60 fps (0.01 world units) and at 30 fps (twice as far), stopped by the
// markers at world x -1 and 1; a missing marker leaves that side open.
TEST_F(HoldMoveTest, AStepScalesWithTheFrameAndStopsAtTheMarkers) {
  GameObject* left = Box("left", {-100, 0});
  GameObject* right = Box("right", {100, 0});
  GameObject* walker = Box("walker", {0, 50});
  struct Case {
    float startX;  // world
    int dir;
    float dt;
    bool bounded;
    float endX;
  } cases[] = {
      {0, 1, 1 / 60.f, true, 0.01f},  {0, -1, 1 / 30.f, true, -0.02f},
      {0.995f, 1, 1 / 60.f, true, 1}, {-0.995f, -1, 1 / 60.f, true, -1},
      {1, 1, 1 / 60.f, false, 1.01f}, {0.5f, 0, 1 / 60.f, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startX);
    walker->transform().SetPosition(Vec3{c.startX, 0.5f, 0});
    w.Step(c.dt);  // the step reads this frame's time
    const float x = levelkit::StepAlongX(walker, c.dir, 0.01f, c.bounded ? left : nullptr,
                                         c.bounded ? right : nullptr);
    EXPECT_NEAR(x, c.endX, 1e-4f);
    EXPECT_NEAR(walker->transform().position().x, c.endX, 1e-4f);
    EXPECT_NEAR(walker->transform().position().y, 0.5f, 1e-4f);  // y untouched
  }
  EXPECT_EQ(levelkit::StepAlongX(nullptr, 1, 0.01f, left, right), 0);
}

}  // namespace

/*
 * Turns a picture to point along a drag and checks when the turn counts as done. A gesture needs a
 * press, a Touch to claim it, and then an Update on each frame. Update returns true once, when the
 * angle enters the window; from then on the picture is left alone. Lifting the finger ends the
 * claim.
 */
#include <gtest/gtest.h>

#include "levels/kit/Angles.h"
#include "levels/kit/PointTurn.h"
#include "tests/unit/LevelKitFixture.h"

using namespace eng;

namespace {

struct PointTurnTest : qvtest::KitScene {
  GameObject* nine = Box("nine", {0, 0});
  levelkit::PointTurn turn{180, 200};
  int reports = 0;
  void Frame() {
    Step();
    if (turn.Update(w, nine->transform())) ++reports;
  }
  // Presses on the nine (touching it or not) and holds the finger at `to`.
  void PressAndMove(bool onNine, Vec2 to) {
    Down({0, 0});
    // Touch comes after the press and before the frame, so the first Update already sees a claimed
    // gesture.
    if (onNine) turn.Touch();
    Frame();
    Move(to);
    Frame();
  }
};

// The picture points along the drag; only the up-and-a-little-left arc 180..200 counts.
TEST_F(PointTurnTest, TurnsAlongTheDragAndCountsOnlyInTheWindow) {
  struct Case {
    const char* what;
    bool onNine;
    Vec2 to;
    float angle;
    bool turned;
  };
  // Straight up is the window's lower end and counts. Moving 50 left over 200 up adds
  // atan(50/200), about 14.04 degrees, giving 194.04; 50 to the right gives 165.96, below 180.
  const Case cases[] = {
      {"down points at 0", true, {0, -200}, 0, false},
      {"right points at 90", true, {200, 0}, 90, false},
      {"straight up is 180", true, {0, 200}, 180, true},
      {"up and left is in the arc", true, {-50, 200}, 194.04f, true},
      {"up and right is short of it", true, {50, 200}, 165.96f, false},
      {"a press elsewhere turns nothing", false, {0, 200}, 0, false},
  };
  for (const Case& c : cases) {
    // A finished turn stays finished, so each case starts from a new one.
    levelkit::PointTurn fresh{180, 200};
    turn = fresh;
    reports = 0;
    nine->transform().SetLocalRotationZ(0);
    PressAndMove(c.onNine, c.to);
    EXPECT_NEAR(levelkit::AngleZ(nine->transform()), c.angle, 0.05f) << c.what;
    EXPECT_EQ(turn.turned(), c.turned) << c.what;
    EXPECT_EQ(reports, c.turned ? 1 : 0) << c.what;
    Up(c.to);
    Frame();
    EXPECT_FALSE(turn.touching()) << c.what;
  }
}

TEST_F(PointTurnTest, ReportsOnceAndStopsTurning) {
  PressAndMove(true, {0, 200});
  ASSERT_TRUE(turn.turned());
  // Pointing down would give 0, but the finished turn must hold 180 and report nothing more.
  Move({0, -200});
  Frame();
  EXPECT_EQ(reports, 1);
  EXPECT_NEAR(levelkit::AngleZ(nine->transform()), 180, 0.05f);
}

TEST_F(PointTurnTest, ALiftEndsTheGestureSoTheNextPressMustTouchAgain) {
  PressAndMove(true, {200, 0});
  Up({200, 0});
  Frame();
  // This press has no Touch, so the drag straight up must leave the picture at the 90 degrees of
  // the first gesture.
  Down({0, 0});
  Frame();
  Move({0, 200});
  Frame();
  EXPECT_FALSE(turn.turned());
  EXPECT_NEAR(levelkit::AngleZ(nine->transform()), 90, 0.05f);
}

}  // namespace

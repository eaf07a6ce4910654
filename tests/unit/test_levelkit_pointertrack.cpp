/*
 * Follows one pointer through press, hold, move and lift, and checks the positions in world units.
 * The track learns of changes only through Update, so the fixture calls it once after every world
 * step. The direction runs from the press point to the current position.
 */
#include <gtest/gtest.h>

#include "levels/kit/PointerTrack.h"
#include "tests/unit/LevelKitFixture.h"

using namespace eng;

namespace {

struct PointerTrackTest : qvtest::KitScene {
  levelkit::PointerTrack track;
  void Frame() {
    Step();
    track.Update(w);
  }
};

// One canvas unit is 0.01 world units; the press point stays put while the pointer moves.
TEST_F(PointerTrackTest, PressHoldAndLiftInWorldUnits) {
  struct Case {
    const char* what;
    int op;  // 0 down, 1 move, 2 up, 3 nothing
    Vec2 at;
    bool held, pressed, released;
    Vec2 down, now;
  };
  // The rows are one continuous gesture and depend on their order. Pressed and released each last
  // a single frame, and after the lift both positions freeze, so the later move to -300 is not
  // seen.
  const Case cases[] = {
      {"press", 0, {100, -50}, true, true, false, {1, -0.5f}, {1, -0.5f}},
      {"held still", 3, {}, true, false, false, {1, -0.5f}, {1, -0.5f}},
      {"moved", 1, {100, 150}, true, false, false, {1, -0.5f}, {1, 1.5f}},
      {"lifted", 2, {100, 150}, false, false, true, {1, -0.5f}, {1, 1.5f}},
      {"moved while up", 1, {-300, 0}, false, false, false, {1, -0.5f}, {1, 1.5f}},
  };
  for (const Case& c : cases) {
    if (c.op == 0) Down(c.at);
    if (c.op == 1) Move(c.at);
    if (c.op == 2) Up(c.at);
    Frame();
    EXPECT_EQ(track.held(), c.held) << c.what;
    EXPECT_EQ(track.pressedThisFrame(), c.pressed) << c.what;
    EXPECT_EQ(track.releasedThisFrame(), c.released) << c.what;
    qvtest::ExpectNear2(track.down(), c.down);
    qvtest::ExpectNear2(track.now(), c.now);
  }
}

TEST_F(PointerTrackTest, DirectionIsUnitLengthAndNoneOnThePressPoint) {
  // A value no direction can have, which shows that a failed call leaves the output untouched.
  Vec2 d{7, 7};
  Down({0, 0});
  Frame();
  EXPECT_FALSE(track.Direction(d));
  qvtest::ExpectNear2(d, {7, 7});
  Move({0, 200});
  Frame();
  ASSERT_TRUE(track.Direction(d));
  qvtest::ExpectNear2(d, {0, 1});
  // World offset (-3, -4) has length 5, which gives (-0.6, -0.8).
  Move({-300, -400});
  Frame();
  ASSERT_TRUE(track.Direction(d));
  qvtest::ExpectNear2(d, {-0.6f, -0.8f});
}

}  // namespace

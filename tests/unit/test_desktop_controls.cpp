#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/desktop/DesktopControls.h"
#include "engine/platform/Volume.h"

using app::DesktopControls;
using eng::Vec2;
using eng::Vec3;

namespace {
// Keeps two views of the fingers: log gives the order of presses and lifts, and down maps each
// finger still on the screen to its latest position. Moves are left out of the log, so it can be
// compared as a whole.
struct Recorder : app::FingerSink {
  std::vector<std::string> log;
  std::map<int, Vec2> down;
  Vec3 accel{0, -1, 0};
  void FingerDown(int id, Vec2 p) override {
    log.push_back("down " + std::to_string(id));
    down[id] = p;
  }
  void FingerMove(int id, Vec2 p) override { down[id] = p; }
  void FingerUp(int id, Vec2) override {
    log.push_back("up " + std::to_string(id));
    down.erase(id);
  }
  void SetAcceleration(Vec3 g) override { accel = g; }
  void PressVolume(int steps) override { volume += steps; }
  int volume = 0;
};
// At this step 60 frames make one second.
void Frames(DesktopControls& c, int n) {
  for (int i = 0; i < n; ++i) c.Tick(1.0f / 60);
}
}  // namespace

TEST(DesktopControls, MouseIsFingerZeroAndPinsAddHeldFingers) {
  Recorder r;
  DesktopControls c(r);
  c.RightClick({-100, 0});
  c.RightClick({100, 0});
  c.MouseDown({0, 200});
  EXPECT_EQ(r.down.size(), 3u);  // three fingers down at once
  c.MouseMove({10, 210});
  EXPECT_EQ(r.down[0], (Vec2{10, 210}));
  c.MouseUp({10, 210});
  // About 14 units from the pin at (-100, 0), close enough to count as a click on that pin, so it
  // lifts finger 1 instead of adding another.
  c.RightClick({-90, 10});  // near the first pin: lifts it
  EXPECT_EQ(r.log, (std::vector<std::string>{"down 1", "down 2", "down 0", "up 0", "up 1"}));
  ASSERT_EQ(c.pins().size(), 1u);
  EXPECT_EQ(c.pins()[0].first, 2);
  c.RightClick({0, -300});  // freed id is reused
  EXPECT_TRUE(r.down.count(1));
}

TEST(DesktopControls, WheelPinchesWithTwoFingersThatSpreadOrClose) {
  for (float notches : {3.0f, -3.0f}) {
    Recorder r;
    DesktopControls c(r);
    // Positive notches spread the fingers and negative ones close them, around the pointer at x =
    // 50, which stays their midpoint.
    c.Wheel({50, 50}, notches);
    ASSERT_EQ(r.down.size(), 2u);
    float start = r.down[DesktopControls::kPinchB].x - r.down[DesktopControls::kPinchA].x;
    Frames(c, 10);
    float later = r.down[DesktopControls::kPinchB].x - r.down[DesktopControls::kPinchA].x;
    if (notches > 0) EXPECT_GT(later, start * 1.3f);
    else EXPECT_LT(later, start * 0.8f);
    EXPECT_FLOAT_EQ((r.down[DesktopControls::kPinchA].x + r.down[DesktopControls::kPinchB].x) / 2, 50);
    Frames(c, 60);
    EXPECT_TRUE(r.down.empty()) << "fingers lift once the wheel stops";
  }
}

TEST(DesktopControls, KeysTiltTurnAndShakeThePhone) {
  Recorder r;
  DesktopControls c(r);
  Frames(c, 1);
  EXPECT_EQ(r.accel, (Vec3{0, -1, 0}));  // upright at rest

  EXPECT_TRUE(c.KeyDown("Right"));
  Frames(c, 60);
  // The tilt builds up over frames, so it is read after a second of holding the key.
  EXPECT_GE(r.accel.x, 0.5f);  // tipped to the right
  c.KeyUp("Right");
  Frames(c, 60);
  EXPECT_NEAR(r.accel.x, 0, 1e-3);

  c.KeyDown("U");
  Frames(c, 60);
  float len = std::sqrt(r.accel.x * r.accel.x + r.accel.y * r.accel.y + r.accel.z * r.accel.z);
  // Dividing by at least 1 means a weak vector is not scaled up to pass; it must point up with
  // nearly full strength.
  EXPECT_GE(r.accel.y / std::max(1.0f, len), 0.9f);  // upside down
  // The key is a toggle: a second press turns the phone upright again.
  c.KeyDown("U");
  Frames(c, 60);
  EXPECT_NEAR(r.accel.y, -1, 1e-3);

  c.KeyDown("S");
  int strong = 0;
  for (int i = 0; i < 30; ++i) {
    c.Tick(1.0f / 60);
    float sq = r.accel.x * r.accel.x + r.accel.y * r.accel.y + r.accel.z * r.accel.z;
    // Compares the squared length, which is 1 at rest; 12 is an acceleration of about 3.5 times
    // that.
    if (sq >= 12) ++strong;
  }
  EXPECT_GE(strong, 25);
  Frames(c, 2);
  EXPECT_EQ(r.accel, (Vec3{0, -1, 0}));  // back to rest after half a second
  EXPECT_FALSE(c.KeyDown("Space"));      // not a phone gesture: goes to the game as a key
}

TEST(DesktopControls, PageUpAndPageDownAreThePhonesVolumeKeys) {
  Recorder r;
  DesktopControls c(r);
  EXPECT_TRUE(c.KeyDown("PageDown"));
  // A repeated KeyDown without a KeyUp counts as another step.
  c.KeyDown("PageDown");
  EXPECT_EQ(r.volume, -2);
  EXPECT_TRUE(c.KeyDown("PageUp"));
  EXPECT_EQ(r.volume, -1);
}

TEST(StandInVolume, StaysWithinItsStepsAndCountsThePanel) {
  eng::StandInVolume v(15, 10);
  // 10 + 9 would be 19, so the volume stops at the maximum of 15.
  v.Press(+9);
  EXPECT_EQ(v.Volume(), 15);
  v.SetVolume(-3, false);
  EXPECT_EQ(v.Volume(), 0);
  v.SetVolume(12, false);
  v.SetMax(8);  // a device of fewer steps keeps the volume within them
  EXPECT_EQ(v.Volume(), 8);
  // A negative maximum becomes 0 and takes the volume down with it.
  v.SetMax(-1);
  EXPECT_EQ(v.MaxVolume(), 0);
  EXPECT_EQ(v.Volume(), 0);
  EXPECT_EQ(v.panelsShown(), 1);  // only the key press asked for it
}

/*
 * Checks the kit's angle helpers and the component that turns an object by dragging. Two plain
 * tests run tables of degrees through Normalize360 and InWindow, and the first also reads a raw
 * negative rotation back through AngleZ. The fixture puts TurnByDrag on a dial, records what
 * onTurn reports and steps once so the component is live before a drag. Its tests then move a
 * finger around the dial's centre and compare both the final rotation and the last reported angle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "levels/kit/Angles.h"
#include "tests/unit/LevelKitFixture.h"

using namespace eng;
using levelkit::InWindow;
using levelkit::Normalize360;

namespace {

TEST(KitAngles, ReadBackInZeroTo360) {
  struct Case {
    float in, out;
  };
  // The range is half open: 360 itself must read as 0. The case -1e-7 guards the rounding edge,
  // since in float -1e-7 + 360 gives exactly 360, which would fail the check for less than 360.
  const Case cases[] = {{0, 0},    {-90, 270},       {360, 0},    {725, 5},
                        {-720, 0}, {359.5f, 359.5f}, {-1e-7f, 0}, {-450, 270}};
  for (const Case& c : cases) {
    const float a = Normalize360(c.in);
    EXPECT_NEAR(a, c.out, 1e-3f) << c.in;
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 360);
  }
  World w;
  World::Scope scope(w);
  GameObject* hand = w.CreateObject("hand");
  hand->transform().SetLocalRotationZ(-30);  // stored raw
  EXPECT_NEAR(levelkit::AngleZ(hand->transform()), 330, 1e-3f);
}

TEST(KitAngles, WindowsOnTheCircleMayPassZero) {
  struct Case {
    float deg, from, to;
    bool in;
  };
  // Both ends count as inside (160 and 70 pass). A from greater than to means the window runs
  // through zero, so 350 to 10 holds 355 and 5 but not 180.
  const Case cases[] = {
      {180, 160, 200, true},  {160, 160, 200, true}, {200.1f, 160, 200, false},
      {-180, 160, 200, true},  // the same angle
      {5, 350, 10, true},     {355, 350, 10, true},  {180, 350, 10, false},
      {5, -10, 10, true},     {70, 0, 70, true},     {71, 0, 70, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InWindow(c.deg, c.from, c.to), c.in)
        << c.deg << " in [" << c.from << ", " << c.to << "]";
}

struct TurnTest : qvtest::KitScene {
  GameObject* dial = Box("dial", {0, 0}, {300, 300});
  levelkit::TurnByDrag* turn = dial->AddComponent<levelkit::TurnByDrag>();
  std::vector<float> heard;
  void SetUp() override {
    turn->onTurn.AddListener([this](float a) { heard.push_back(a); });
    Step();
  }
  float Angle() const { return levelkit::AngleZ(dial->transform()); }
};

TEST_F(TurnTest, TheSweptAngleTurnsTheObjectFromWhereItWas) {
  struct Case {
    float start;
    std::vector<Vec2> path;  // after the grab at (100, 0)
    float end;
  };
  // Each leg is a quarter turn, so its direction is unambiguous. From 300, two legs give 300 + 90
  // + 90 = 480, which reads back as 120.
  const Case cases[] = {
      {0, {{0, 100}}, 90},
      {0, {{0, 100}, {-100, 0}, {0, -100}}, 270},
      {30, {{0, 100}}, 120},
      {0, {{0, -100}}, 270},              // clockwise reads as 270, not -90
      {300, {{0, 100}, {-100, 0}}, 120},  // past 360
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    dial->transform().SetLocalRotationZ(c.start);
    heard.clear();
    // The drag starts along the ray from the dial's centre, so it begins the turn without sweeping
    // any angle.
    DragTo({100, 0}, {120, 0});
    for (Vec2 p : c.path) {
      Move(p);
      Step();
    }
    Drop(c.path.back());
    EXPECT_NEAR(Angle(), c.end, 0.05f);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back(), c.end, 0.05f);
    EXPECT_FALSE(turn->isTurning);
  }
}

TEST_F(TurnTest, SwitchedOffItStays) {
  turn->isCanTurn = false;
  DragTo({100, 0}, {0, 100});
  Drop({0, 100});
  EXPECT_NEAR(Angle(), 0, 1e-4f);
  EXPECT_TRUE(heard.empty());
}

}  // namespace

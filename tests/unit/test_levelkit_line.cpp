#include <gtest/gtest.h>

#include <cmath>

#include "levels/kit/Line.h"
#include "tests/unit/LevelKitFixture.h"

using namespace eng;

namespace {

struct LineTest : qvtest::KitScene {
  // The line's parent is turned and scaled, to show the line is placed in its parent's space.
  GameObject* holder = Box("holder", {40, -30});
  GameObject* line = Box("line", {0, 0}, {10, 6}, holder);

  // The line as drawn: world centre, world length along its own x, world direction.
  void ExpectBetween(Vec2 a, Vec2 b) {
    const Transform& t = line->transform();
    const Vec2 from = t.TransformPoint({-t.sizeDelta().x / 2, 0});
    const Vec2 to = t.TransformPoint({t.sizeDelta().x / 2, 0});
    qvtest::ExpectNear2(from, a, 1e-3f);
    qvtest::ExpectNear2(to, b, 1e-3f);
    EXPECT_NEAR(t.sizeDelta().y, 6, 1e-4f);  // the thickness stays
  }
};

TEST_F(LineTest, SpansTheTwoPointsUnderAnyParent) {
  struct Case {
    float parentTurn, parentScale;
    Vec2 a, b;
  };
  const Case cases[] = {
      {0, 1, {0, 0}, {1, 0}},   {0, 1, {1, 1}, {-1, -1}},        {30, 1, {0.5f, 2}, {-2, 0.5f}},
      {-90, 2, {0, 0}, {0, 3}}, {45, 0.5f, {2, -1}, {2.5f, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentTurn);
    holder->transform().SetLocalRotationZ(c.parentTurn);
    holder->transform().SetLocalScale(c.parentScale);
    levelkit::PlaceLine(line, c.a, c.b);
    ExpectBetween(c.a, c.b);
  }
  levelkit::PlaceLine(nullptr, Vec2{0, 0}, Vec2{1, 1});  // nothing to place
}

TEST_F(LineTest, FollowsItsEndsEveryFrameUntilTheLevelGoes) {
  GameObject* start = Box("tfStart", {-200, 0});
  GameObject* end = Box("tfsEnd", {200, 100});
  levelkit::FollowLine(level, line, start, end);
  ExpectBetween({-2, 0}, {2, 1});
  end->transform().SetLocalPosition(Vec2{0, -300});
  Step(2);
  ExpectBetween({-2, 0}, {0, -3});
  w.Destroy(end);
  Step(2);  // an end gone: the line stays
  ExpectBetween({-2, 0}, {0, -3});
}

}  // namespace

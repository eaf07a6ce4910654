// Wait-for-zoom: a two-finger pinch on a zoom object until it reaches the goal scale.
#include <gtest/gtest.h>

#include "levels/kit/ZoomWait.h"
#include "tests/unit/KitSceneFixture.h"
#include "toolkit/ZoomObject.h"

namespace {

using levelkit::ZoomGoal;

struct ZoomWaitTest : qvtest::MainKitScene {
  ZoomObject* zoom = nullptr;
  int calls = 0;

  void Layout() {
    NewRoot();
    calls = 0;
    zoom = Box("treeScale", {0, 0}, {400, 400})->AddComponent<ZoomObject>();
    zoom->scaleFactor = 0.005f;
    zoom->minScale = 0.5f;
    zoom->maxScale = 2;
    Frames(1);
    zoom->EnterInObject(true);  // the tree's trigger does this on press
  }
  // Two fingers 200 apart, each moved `spread` further out per frame for `frames` frames.
  void Pinch(float spread, int frames) {
    feed().PointerDown(0, Screen({-100, 0}));
    feed().PointerDown(1, Screen({100, 0}));
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      MoveTo(0, {-100 - spread * i, 0});
      MoveTo(1, {100 + spread * i, 0});
      Frames(1);
    }
    Release(0);
    Release(1);
    Frames(2);
  }
  float ScaleX() const { return zoom->transform().localScale().x; }
};

TEST_F(ZoomWaitTest, FiresOnceWhenTheGoalIsReachedAndStopsTheZoom) {
  struct Case {
    ZoomGoal goal;
    float target;
    float spread;  // per frame, each finger
    int frames;
    bool stopZoom;
    int calls;
  };
  const Case cases[] = {
      {ZoomGoal::AtMost, 0.7f, -10, 5, true, 1},   // closed to 0.5
      {ZoomGoal::AtMost, 0.7f, -2, 5, true, 0},    // 0.9: not yet
      {ZoomGoal::AtLeast, 1.5f, 10, 5, true, 1},   // opened to 1.5 exactly
      {ZoomGoal::AtLeast, 1.5f, 10, 4, true, 0},   // 1.4
      {ZoomGoal::AtLeast, 1.5f, -10, 5, true, 0},  // the wrong way
      {ZoomGoal::AtLeast, 1.2f, 10, 5, false, 1},  // level 28 keeps zooming
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "target " << c.target << " spread " << c.spread << " x " << c.frames);
    Layout();
    levelkit::WaitForZoom(
        root_level_, zoom, c.goal, c.target, [this] { ++calls; }, c.stopZoom);
    Pinch(c.spread, c.frames);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(zoom->isCanZoom, !(c.calls && c.stopZoom));
    // Once stopped, a further pinch leaves the scale alone, and the routine never fires again.
    const float before = ScaleX();
    Pinch(-c.spread, 2);  // back the other way: no goal is met anew
    if (c.calls && c.stopZoom) {
      EXPECT_FLOAT_EQ(ScaleX(), before);
    }
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(ZoomWaitTest, EndsWithTheLevelObject) {
  Layout();
  eng::GameObject* level = root_level_;
  levelkit::WaitForZoom(level, zoom, ZoomGoal::AtLeast, 1.2f, [this] { ++calls; });
  level->SetActive(false);  // a routine ends with its object's activity too
  Frames(1);
  level->SetActive(true);
  zoom->EnterInObject(true);
  Pinch(10, 5);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(zoom->isCanZoom);
  EXPECT_FALSE(
      static_cast<bool>(levelkit::WaitForZoom(nullptr, zoom, ZoomGoal::AtLeast, 1, [] {})));
  EXPECT_FALSE(
      static_cast<bool>(levelkit::WaitForZoom(level, nullptr, ZoomGoal::AtLeast, 1, [] {})));
}

}  // namespace

/*
 * Checks the crossing rule alone on single moves, then drives two runners from a per-frame
 * callback that shares its counters with the test body by reference.
 */
#include <gtest/gtest.h>

#include "levels/kit/PerFrame.h"
#include "levels/kit/Race.h"
#include "tests/unit/LevelKitFixture.h"

using namespace eng;

namespace {

using RaceTest = qvtest::KitScene;

// Landing on the line counts and starting on it does not, so two consecutive steps cannot both
// claim one crossing: 0 to 100 is true, then 100 to 120 is false.
TEST(RaceFinish, ACrossingIsASignChangeAtOrPastTheLine) {
  struct Case {
    float before, after, finish;
    bool crossed;
  };
  const Case cases[] = {
      {0, 99, 100, false},    {0, 100, 100, true}, {99, 5000, 100, true},  // a huge step
      {100, 120, 100, false},                                              // started on the line
      {150, 160, 100, false},                                              // beyond before the step
      {300, 50, 100, true},                                                // running leftwards
      {-5, -1, 0, false},     {-5, 0, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(levelkit::Crossed(c.before, c.after, c.finish), c.crossed)
        << c.before << " -> " << c.after << " finish " << c.finish;
}

// Runners moved every frame: however long the frames, each finishes on one frame only, and the
// faster one first.
TEST_F(RaceTest, RunnersFinishOnceWhateverTheFrameLength) {
  for (float dt : {1 / 60.f, 1 / 10.f, 0.9f}) {
    SCOPED_TRACE(dt);
    GameObject* hare = Box("hare", {-300, 0});
    GameObject* turtle = Box("turtle", {-300, -100});
    int hareDone = 0, turtleDone = 0, firstFrame[2] = {-1, -1}, frame = 0;
    auto tick = levelkit::EachFrame(level, [&] {
      const float t = w.time().deltaTime;
      // With 0.1 s frames the hare moves 40 units a step and passes 200 on its 13th, the turtle 15
      // units on its 34th.
      if (levelkit::RunStep(hare, 400 * t, 200)) hareDone++, firstFrame[0] = frame;
      if (levelkit::RunStep(turtle, 150 * t, 200)) turtleDone++, firstFrame[1] = frame;
      ++frame;
    });
    for (int i = 0; i < 500 && turtleDone == 0; ++i) w.Step(dt);
    // RunStep is still called after both finishes, so a repeated report would raise the counts.
    for (int i = 0; i < 5; ++i) w.Step(dt);
    EXPECT_EQ(hareDone, 1);
    EXPECT_EQ(turtleDone, 1);
    EXPECT_LE(firstFrame[0], firstFrame[1]);
    tick.Dispose();
  }
  EXPECT_FALSE(levelkit::RunStep(nullptr, 10, 0));
}

}  // namespace

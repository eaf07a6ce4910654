#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "levels/kit/Wipe.h"
#include "tests/unit/LevelKitFixture.h"

using namespace eng;
using levelkit::Wipe;
using levelkit::WipeOptions;

namespace {

// A stain at the world origin, 2 × 2 world units (canvas -100..100), and a rag path that
// zigzags over it.
struct WipeTest : qvtest::KitScene {
  GameObject* stain = MakeStain("Creem");
  std::vector<int> steps;
  int done = 0;

  GameObject* MakeStain(const char* name) {
    GameObject* g = w.CreateObject(name, level);
    g->transform().SetSizeDelta({200, 200});
    g->AddComponent<BoxCollider2D>()->SetTrigger(true);
    return g;
  }
  Wipe Start(WipeOptions o) {
    return Wipe::Start(
        level, o, [this](int n) { steps.push_back(n); }, [this] { ++done; });
  }
  // Presses left of the stain and swings between two points over it for `frames` frames.
  void Rub(int frames, Vec2 a = {0, 0}, Vec2 b = {50, 0}) {
    Down({-300, 0});
    Step();
    for (int i = 0; i < frames; ++i) {
      Move(i % 2 ? a : b);
      Step();
    }
    Up(a);
    Step();
  }
};

TEST_F(WipeTest, EveryFifthOfASecondOfHitsCountsAStepUntilDone) {
  Wipe wipe = Start({"Creem", 0.1f, 0.2f, 0, 4});
  Rub(20);  // 20 frames of hits: one step (0.2 s = 12 frames)
  EXPECT_EQ(steps, (std::vector<int>{1}));
  Rub(80);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(wipe.done());
  Rub(40);  // done: nothing more
  EXPECT_EQ(wipe.stepsDone(), 4);
  EXPECT_EQ(done, 1);
}

TEST_F(WipeTest, OnlyCastsThatMoveFarEnoughAndHitTheRightNameCount) {
  struct Case {
    const char* what;
    WipeOptions o;
    Vec2 a, b;  // the swing
    int frames;
    size_t steps;
  };
  const Case cases[] = {
      {"another name", {"Dirty", 0.1f, 0.2f, 0, 4}, {0, 0}, {50, 0}, 30, 0},
      {"swing under the step", {"Creem", 0.1f, 0.2f, 0, 4}, {0, 0}, {8, 0}, 30, 0},
      {"ray short of the stain", {"Creem", 0.1f, 0.2f, 0, 4}, {-250, 0}, {-150, 0}, 30, 0},
      {"a head start gives the first step at once",
       {"Creem", 0.1f, 0.2f, 0.25f, 4},
       {0, 0},
       {50, 0},
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    steps.clear();
    Wipe wipe = Start(c.o);
    Rub(c.frames, c.a, c.b);
    EXPECT_EQ(steps.size(), c.steps);
    wipe.Stop();
  }
}

TEST_F(WipeTest, PausedWhileADecoyIsDraggedAndGoneWithTheLevel) {
  bool dragging = true;
  Wipe wipe = Start({"Creem", 0.1f, 0.2f, 0, 4});
  wipe.SetPaused([&] { return dragging; });
  Rub(30);
  EXPECT_TRUE(steps.empty());
  dragging = false;
  Rub(30);
  const size_t before = steps.size();
  EXPECT_GT(before, 0u);
  w.Destroy(level);
  Step();
  Rub(30);  // no crash, no more steps
  EXPECT_EQ(steps.size(), before);
}

}  // namespace

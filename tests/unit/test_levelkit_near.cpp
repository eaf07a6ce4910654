/*
 * Drags an item towards a fridge and checks when a NearWatch reports that it has arrived, and what
 * then happens to the drag. The first test covers the bare distance check; the others run the
 * watch through pointer events and frames. A watch fires once and then stays quiet until it is
 * armed again. Pointer positions are canvas units while distances are world units, at 100 to 1.
 */
#include <gtest/gtest.h>

#include "levels/kit/NearTarget.h"
#include "tests/unit/LevelKitFixture.h"
#include "toolkit/DragUI.h"

using namespace eng;
using levelkit::NearOptions;
using levelkit::NearWatch;

namespace {

struct NearTest : qvtest::KitScene {
  GameObject* item = Box("Elephant", {0, 0});
  DragUI* drag = item->AddComponent<DragUI>();
  GameObject* fridge = Box("Fridge", {300, 0});  // world (3, 0)
  int reached = 0;
  // Keeps the target's image from catching the pointer when the dragged item lies over it.
  void SetUp() override { fridge->GetComponent<Image>()->raycastTarget = false; }
  Vec2 At() const { return item->transform().position().xy(); }
};

TEST(NearDistance, WorldUnitsOnXAndYWithTheEndIncluded) {
  World w;
  World::Scope scope(w);
  GameObject* a = w.CreateObject("A");
  GameObject* b = w.CreateObject("B");
  struct Case {
    Vec3 b;
    float d;
    bool within;
  };
  // The offset (0.3, 0.4) is 0.5 long, so it is within 0.5 but not within 0.49; a z of 9 changes
  // nothing.
  const Case cases[] = {
      {{0.3f, 0.4f, 0}, 0.5f, true},  // exactly d
      {{0.3f, 0.4f, 0}, 0.49f, false},
      {{0.3f, 0.4f, 9}, 0.5f, true},  // z left out
      {{-1, 0, 0}, 0.99f, false},
  };
  for (const Case& c : cases) {
    b->transform().SetPosition(c.b);
    EXPECT_EQ(levelkit::WithinWorld(a, b, c.d), c.within) << c.b.x << "," << c.b.y << " d " << c.d;
  }
  EXPECT_FALSE(levelkit::WithinWorld(a, nullptr, 100));
}

TEST_F(NearTest, ReachingTheTargetByDragDoesWhatTheOptionsSay) {
  struct Case {
    const char* what;
    NearOptions o;
    Vec2 dragTo;  // canvas units
    int reached;
    Vec2 after;  // world, after the finger goes on to (150, 200) and lifts
    bool dragOn;
  };
  // The values are, in order: reach in world units, whether only a drag counts, stop, snap, and
  // the snap's duration in seconds.
  NearOptions callOnly{1, true, false, false, 0};
  NearOptions stop{1, true, true, false, 0};
  NearOptions snap{1, true, false, true, 0};
  // The target is at world x 3 with a reach of 1. Dragging to 190 leaves a gap of 1.1, too far;
  // 220 leaves 0.8, which counts.
  const Case cases[] = {
      {"too far", callOnly, {190, 0}, 0, {1.5f, 2}, true},
      {"call only: the drag goes on", callOnly, {220, 0}, 1, {1.5f, 2}, true},
      {"stop: stays where it was reached", stop, {220, 0}, 1, {2.2f, 0}, false},
      {"snap: onto the target", snap, {220, 0}, 1, {3, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    item->transform().SetLocalPosition(Vec2{0, 0});
    // The stop and snap cases leave the drag switched off, so it is turned on again before each
    // case.
    drag->SetActiveDragNew(true);
    reached = 0;
    NearWatch watch = NearWatch::Start(level, item, fridge, c.o, [this] { ++reached; });
    DragTo({0, 0}, c.dragTo);
    Step();
    // The finger moves on to world (1.5, 2), 2.5 away from the target. Only an item whose drag is
    // still on follows it there.
    Move({150, 200});
    Step();
    Drop({150, 200});
    EXPECT_EQ(reached, c.reached);
    EXPECT_EQ(watch.fired(), c.reached);
    qvtest::ExpectNear2(At(), c.after);
    EXPECT_EQ(drag->isCanActive, c.dragOn);
    // Ends this case's watch so that it cannot react to the same item in the next one.
    watch.Stop();
  }
}

TEST_F(NearTest, FiresOncePerArmingAndOnlyWhileDraggedUnlessAskedEveryFrame) {
  NearWatch watch =
      NearWatch::Start(level, item, fridge, {1, true, false, false, 0}, [this] { ++reached; });
  item->transform().SetLocalPosition(Vec2{250, 0});  // near, but not dragged
  Step(3);
  EXPECT_EQ(reached, 0);

  DragTo({250, 0}, {260, 10});
  Move({240, 0});
  Step();
  Move({230, 10});
  Step();
  EXPECT_EQ(reached, 1);  // every frame near, one call
  EXPECT_FALSE(watch.armed());
  // Still within reach, so arming again is enough for a second call; the item need not leave
  // first.
  watch.Arm();
  Move({250, 0});
  Step(2);
  EXPECT_EQ(reached, 2);
  Drop({250, 0});

  // With the drag condition off, the item resting at 2.5 fires at once. The first watch has
  // already fired and adds nothing, so the total goes from 2 to 3.
  NearWatch each =
      NearWatch::Start(level, item, fridge, {1, false, false, false, 0}, [this] { ++reached; });
  Step();
  EXPECT_EQ(reached, 3);
}

TEST_F(NearTest, ASnapTweenGlidesOntoTheTargetAndDiesWithTheLevel) {
  NearWatch watch =
      NearWatch::Start(level, item, fridge, {1, true, false, true, 0.5f}, [this] { ++reached; });
  DragTo({0, 0}, {200, 0});
  // The call comes on arrival, not when the glide ends.
  EXPECT_EQ(reached, 1);
  Move({-200, -200});  // the finger no longer steers it
  Step();
  // Halfway through the 0.5 second glide, the item must be strictly between its start at x 2 and
  // the target at 3.
  RunFor(0.25f);
  EXPECT_GT(At().x, 2.0f);
  EXPECT_LT(At().x, 3.0f);
  RunFor(0.3f);
  qvtest::ExpectNear2(At(), {3, 0});
  Drop({-200, -200});

  // Gone with the level: no late call, no crash.
  watch.Arm();
  w.Destroy(level);
  Step(3);
  EXPECT_EQ(reached, 1);
  EXPECT_FALSE(watch.armed());
}

}  // namespace

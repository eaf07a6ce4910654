// Enlarge, then place: the object counts only once grown to the scale, then the first frame it
// is within the distance (inclusive) it glides onto the target; the callbacks run once.
#include <gtest/gtest.h>

#include "levels/kit/GrowAndPlace.h"
#include "tests/unit/KitSceneFixture.h"
#include "toolkit/DragUI.h"
#include "toolkit/ZoomObject.h"

namespace {

struct GrowAndPlaceTest : qvtest::MainKitScene {};

TEST_F(GrowAndPlaceTest, PlacesOnlyWhenGrownAndNearThenGlidesOnce) {
  struct Case {
    const char* what;
    float scale;  // the object's scale once set
    float away;   // canvas units from the target on x
    bool placed;
  } cases[] = {
      {"grown and on the target", 1, 0, true},
      {"grown, exactly half a unit away", 1, 50, true},
      {"grown, just beyond half a unit", 1, 51, false},
      {"not grown enough", 0.99f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::GameObject* root = NewRoot();
    eng::GameObject* target = Box("target", {100, 0});
    eng::GameObject* sun = Box("sun", {100 + c.away, 0});
    sun->transform().SetLocalScale({0.5f, 0.5f, 1});
    auto* zoom = sun->AddComponent<ZoomObject>();
    sun->AddComponent<DragUI>();
    int placed = 0, arrived = 0;
    levelkit::GrowAndPlace place;
    place.Start(
        root, zoom, target, {.scale = 1}, [&] { ++placed; }, [&] { ++arrived; });
    Frames(5);
    EXPECT_EQ(placed, 0);  // small: waits even on the target
    sun->transform().SetLocalScale({c.scale, c.scale, 1});
    Frames(2);
    EXPECT_EQ(placed, c.placed ? 1 : 0);
    EXPECT_EQ(zoom->isCanZoom, c.scale < 1);
    Frames(70);
    EXPECT_EQ(arrived, c.placed ? 1 : 0);
    EXPECT_EQ(placed, c.placed ? 1 : 0);
    if (c.placed) {
      EXPECT_NEAR(At(sun).x, 100, 0.01f);
      EXPECT_FALSE(sun->GetComponent<DragUI>()->isCanActive);
    }
  }
}

}  // namespace

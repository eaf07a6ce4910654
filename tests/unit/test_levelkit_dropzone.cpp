/*
 * Checks a drop zone taken from a box: which points it contains, what it does without a target or
 * an item, and how it judges a real drag. The zone is a snapshot of the box's area, so moving the
 * box later does not move it.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventTrigger.h"
#include "levels/kit/DropZone.h"
#include "tests/unit/LevelKitFixture.h"
#include "toolkit/DragUI.h"

using namespace eng;
using levelkit::DropZone;

namespace {

struct DropZoneTest : qvtest::KitScene {
  GameObject* box = Box("theBox", {100, -50}, {200, 100});  // x 0..200, y -100..0
};

TEST_F(DropZoneTest, TheCentreMustLieStrictlyInside) {
  const DropZone zone = DropZone::Of(box);
  struct Case {
    Vec2 p;
    bool in;
  };
  // Points on an edge are outside, while 0.01 within the left edge is already inside.
  const Case cases[] = {
      {{100, -50}, true}, {{0.01f, -99.9f}, true}, {{0, -50}, false},   {{200, -50}, false},
      {{100, 0}, false},  {{100, -100}, false},    {{250, -50}, false}, {{100, 10}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(zone.Contains(c.p), c.in) << c.p.x << "," << c.p.y;
  EXPECT_FALSE(zone.Holds(nullptr));
  EXPECT_FALSE(DropZone::Of(nullptr).Contains({0, 0}));  // no target: an empty zone
}

TEST_F(DropZoneTest, TakenOnceAndJudgedOnTheDroppedItemsCentre) {
  GameObject* item = Box("item", {-200, 200});
  item->AddComponent<DragUI>();
  const DropZone zone = DropZone::Of(box);
  box->transform().SetLocalPosition(Vec2{-200, 200});  // the zone stays where it was taken
  int accepted = 0, drops = 0;
  // The zone is asked as the drag ends, when the item lies where it was dropped. Only the first
  // drop, at (150, -20), falls within x 0 to 200 and y -100 to 0.
  item->AddComponent<EventTrigger>()->AddListener(EventTriggerType::EndDrag, [&] {
    ++drops;
    accepted += zone.Holds(item);
  });
  Step();
  DragTo({-200, 200}, {150, -20});
  Drop({150, -20});
  DragTo({150, -20}, {-200, 200});  // onto the moved box: not the zone
  Drop({-200, 200});
  EXPECT_EQ(drops, 2);
  EXPECT_EQ(accepted, 1);
}

}  // namespace

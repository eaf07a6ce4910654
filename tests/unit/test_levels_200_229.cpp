// Levels 200 to 229 on the main scene: the exact edges their play scripts cannot reach (a scale
// right on the end of a range).
#include <gtest/gtest.h>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "tests/unit/LevelTestFixture.h"

using namespace eng;

namespace {

// Levels started on the main scene as level select starts them.
class Levels200To229 : public qvtest::LevelScene {
 protected:
};

// The car parks only at a scale from 0.6 to 0.67, both ends included.
TEST_F(Levels200To229, Level208CarFitsTheGarageOnlyWithinItsScaleRangeEndsIncluded) {
  const struct {
    float scale;
    bool parks;
  } cases[] = {{0.59f, false}, {0.6f, true}, {0.67f, true}, {0.68f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    BaseLevel& level = Start(208);
    GameObject* car = Obj(level, "objScale");
    GameObject* garage = Obj(level, "center");
    car->transform().SetLocalScale(c.scale);
    Frames(2);
    car->transform().SetPosition(garage->transform().position());
    Frames(90);  // the 1 s glide into the garage
    EXPECT_EQ(level.rightAnswered(), c.parks);
  }
}

}  // namespace

// Levels 77 to 100 on the main scene: the edges their play scripts cannot reach exactly (a
// word right on the road's edge, a shower that must start once however it is asked for).
#include <gtest/gtest.h>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/scene/Fields.h"
#include "tests/unit/LevelTestFixture.h"

using namespace eng;

namespace {

class Levels77To100 : public qvtest::LevelScene {
 protected:
  static void Call(BaseLevel& level, const char* method) {
    Fields f;
    level.Describe(f);
    const MethodDesc* m = f.FindMethod(method);
    ASSERT_NE(m, nullptr) << method;
    m->call(EventArg{});
  }
};

// Level 82: the word stops the car only while its local y lies in [-300, -180], ends included.
TEST_F(Levels77To100, StopWordCountsOnlyOnTheRoad) {
  struct Case {
    float wordY;
    bool stops;
  };
  const Case cases[] = {
      {-300, true}, {-180, true}, {-240, true}, {-300.5f, false}, {-179.5f, false}};
  for (const Case& c : cases) {
    BaseLevel& level = Start(82);
    Seconds(1.1f);  // the car has started
    GameObject* car = Obj(level, "theCar");
    GameObject* word = Obj(level, "StopTexts_0_object");
    const Vec3 at = car->transform().localPosition();
    word->transform().SetLocalPosition(Vec3{at.x + 30, c.wordY, 0});
    car->transform().SetLocalPosition(Vec3{at.x, c.wordY > -240 ? c.wordY - 20 : c.wordY + 20, 0});
    Frames(1);
    EXPECT_EQ(level.rightAnswered(), c.stops) << c.wordY;
  }
}

// Level 84: start, a touch on the Earth and start again make one shower: one meteorite at once
// and the next 0.45 s later, never two at a time.
TEST_F(Levels77To100, OneShowerHoweverOftenStarted) {
  BaseLevel& level = Start(84);
  GameObject* parent = Obj(level, "parentMeteorites");
  const int before = parent->transform().childCount();  // the hidden prototype
  Call(level, "OnClickStart");
  Call(level, "StartControllerEarth");
  Call(level, "OnClickStart");
  Frames(2);
  EXPECT_EQ(parent->transform().childCount() - before, 1);
  Seconds(0.4f);
  EXPECT_EQ(parent->transform().childCount() - before, 1);
  Seconds(0.1f);
  EXPECT_EQ(parent->transform().childCount() - before, 2);
}

}  // namespace

// Levels 37 to 55 on the main scene: what their play scripts cannot reach exactly (a centre right
// on an edge, positions after a walk, a missing top-bar tag, the way a runner faces).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "levels/kit/Angles.h"
#include "tests/unit/LevelTestFixture.h"

using namespace eng;

namespace {

class Levels037to055 : public qvtest::LevelScene {
 protected:
  static float X(GameObject* g) { return g->transform().localPosition().x; }
  static void Place(GameObject* g, Vec2 local) { g->transform().SetLocalPosition(local); }
  Vec2 ScreenOf(GameObject* g) {
    Camera* cam = Camera::main(*world_);
    return cam->WorldToScreenPoint(g->transform().position()).xy();
  }
};

TEST_F(Levels037to055, Level37KeyOnTheLocksEdgeDoesNotOpenIt) {
  BaseLevel& level = Start(37);
  world_->Get<Input>().feed().SetAcceleration({0, 1, 0});
  Frames(40);  // upside down: the key falls out
  world_->Get<Input>().feed().SetAcceleration({0, -1, 0});
  GameObject* key = Obj(level, "TransformKey");
  GameObject* lock = Obj(level, "theLock");
  const Vec2 c = lock->transform().localPosition().xy();
  const Vec2 half = lock->transform().sizeDelta() * 0.5f;
  for (Vec2 edge : {Vec2{c.x + half.x, c.y}, Vec2{c.x - half.x, c.y}, Vec2{c.x, c.y + half.y},
                    Vec2{c.x, c.y - half.y}}) {
    Place(key, edge);
    Call(level, "EndDrag", key);
    EXPECT_FALSE(level.rightAnswered());
  }
  Place(key, {c.x + half.x - 1, c.y});
  Call(level, "EndDrag", key);
  EXPECT_TRUE(level.rightAnswered());
}

TEST_F(Levels037to055, Level43ManGetsOutOnceAndWalksBackOnlyToWhereHeGotOut) {
  BaseLevel& level = Start(43);
  GameObject* car = Obj(level, "theCar");
  GameObject* man = Obj(level, "transformMan");
  const float y0 = man->transform().localPosition().y;
  const Vec2 press = ScreenOf(car);
  for (int i = 0; i < 2; ++i) {  // two taps on the car
    world_->Get<Input>().feed().PointerDown(0, press);
    Frames(1);
    world_->Get<Input>().feed().PointerUp(0, press);
    Frames(1);
  }
  EXPECT_FLOAT_EQ(man->transform().localPosition().y, y0 - 10);  // one step down, not two
  const float out = X(man);
  Call(level, "MoveLeft");
  Frames(20);
  Call(level, "Idle");
  EXPECT_LT(X(man), out);
  EXPECT_FLOAT_EQ(X(car), out);  // the car stays behind
  Call(level, "MoveRight");
  Frames(120);
  Call(level, "Idle");
  EXPECT_FLOAT_EQ(X(man), out);                   // back to where he got out, no further
  EXPECT_LT(man->transform().localScale().x, 0);  // facing right
  EXPECT_FALSE(level.rightAnswered());
  EXPECT_EQ(level.wrongAmount, 0);
}

TEST_F(Levels037to055, Level49CockroachFacesTheWayItRuns) {
  BaseLevel& level = Start(49);
  GameObject* roach = Obj(level, "theCockroach");
  // Off the level's own position, so facing from the level and from the cockroach differ.
  ASSERT_NE(roach->transform().position().xy(), level.transform().position().xy());
  const Vec2 before = roach->transform().position().xy();
  world_->Get<Input>().feed().PointerDown(0, ScreenOf(roach));
  Frames(1);
  world_->Get<Input>().feed().PointerUp(0);
  Frames(10);
  const Vec2 run = roach->transform().position().xy() - before;
  ASSERT_GT(run.Length(), 0.05f);
  const float expected = std::atan2(run.y, run.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
  EXPECT_NEAR(levelkit::Normalize360(roach->transform().localEulerAngles().z),
              levelkit::Normalize360(expected), 0.5f);
  EXPECT_FALSE(level.rightAnswered());
}

TEST_F(Levels037to055, Level55WithoutTheTopBarTagKeepsItsOwnKey) {
  for (GameObject* g : world_->FindWithTag("ImageKeyHintTop", true)) g->SetTag("Untagged");
  BaseLevel& level = Start(55);
  GameObject* key = Obj(level, "Key");
  EXPECT_TRUE(key->activeSelf());
  EXPECT_EQ(key->transform().localPosition().xy(), (Vec2{200, 570}));  // where the template put it
  GameObject* socket = Obj(level, "EndKeyMove");
  key->transform().SetPosition(socket->transform().position());
  Call(level, "EndDrag", key);
  EXPECT_TRUE(level.rightAnswered());
  EXPECT_FALSE(key->activeSelf());
}

}  // namespace

// Levels 101 to 124 on the main scene: the exact edges their play scripts cannot reach (positions
// right on a bound, a dead heat on one frame).
#include <gtest/gtest.h>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "tests/unit/KitSceneFixture.h"

namespace {

struct Levels101To124 : qvtest::MainKitScene {
  eng::GameObject* Obj(BaseLevel* level, const char* name) {
    eng::GameObject* go = level->gameObject()->FindDeep(name);
    EXPECT_NE(go, nullptr) << name;
    return go;
  }
  static void Call(BaseLevel* level, const char* method) {
    eng::Fields f;
    level->Describe(f);
    const eng::MethodDesc* m = f.FindMethod(method);
    ASSERT_NE(m, nullptr) << method;
    m->call(eng::EventArg{});
  }
};

// 112: the kite catches the wind only past local y 250 and left of local x -30.
TEST_F(Levels101To124, Level112WindStartsJustPastBothBounds) {
  struct Case {
    float x, y;
    bool flies;
  };
  for (Case c : {Case{-100, 250, false}, Case{-30, 300, false}, Case{-30.01f, 250.01f, true}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    BaseLevel* level = PlayLevel(112);
    ASSERT_NE(level, nullptr);
    eng::GameObject* kite = Obj(level, "player");
    kite->transform().SetLocalPosition(eng::Vec2{c.x, c.y});
    Seconds(1.2f);
    EXPECT_EQ(level->rightAnswered(), c.flies);
  }
}

// 113: 7 counts only once the hen is above local y 70; 70 itself is still on the nest.
TEST_F(Levels101To124, Level113HenAtExactly70IsNotLifted) {
  for (float y : {70.0f, 70.01f}) {
    SCOPED_TRACE(y);
    BaseLevel* level = PlayLevel(113);
    ASSERT_NE(level, nullptr);
    Obj(level, "player")->transform().SetLocalPosition(eng::Vec2{0, y});
    TypeInto(Obj(level, "inputField")->GetComponent<eng::InputField>(), "7");
    Tap(Obj(level, "btOK"));
    EXPECT_EQ(level->wrongAmount, y > 70 ? 0 : 1);
    EXPECT_EQ(level->rightAnswered(), y > 70);
  }
}

// 119: the dress let go within 0.05 world units of its start did not move.
TEST_F(Levels101To124, Level119DropWithinTheStartSpotIsWrong) {
  for (float dx : {0.049f, 0.051f}) {
    SCOPED_TRACE(dx);
    BaseLevel* level = PlayLevel(119);
    ASSERT_NE(level, nullptr);
    eng::GameObject* dress = Obj(level, "vay");
    const eng::Vec3 start = Obj(level, "posCheck")->transform().position();
    dress->transform().SetPosition(eng::Vec3{start.x + dx, start.y, start.z});
    Call(level, "CheckAnswer");
    EXPECT_EQ(level->wrongAmount, dx < 0.05f ? 1 : 0);
    Seconds(1.4f);
    EXPECT_EQ(level->rightAnswered(), dx > 0.05f);
  }
}

// 117: both runners over the line on the same frame is the rabbit's race.
TEST_F(Levels101To124, Level117DeadHeatGoesToTheRabbit) {
  BaseLevel* level = PlayLevel(117);
  ASSERT_NE(level, nullptr);
  const float end = Obj(level, "posEnd")->transform().localPosition().x;
  for (const char* runner : {"theRabbit", "theTurtle"}) {
    eng::Transform& t = Obj(level, runner)->transform();
    t.SetLocalPosition(eng::Vec3{end - 0.5f, t.localPosition().y, 0});
  }
  Tap(Obj(level, "btStart"));
  Frames(2);
  EXPECT_EQ(level->wrongAmount, 1);
  Seconds(1.5f);
  EXPECT_FALSE(level->rightAnswered());
}

}  // namespace

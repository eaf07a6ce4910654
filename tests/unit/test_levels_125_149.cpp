// Levels 125 to 149 on the main scene: the exact edges their play scripts cannot reach (a count
// of 49999, distances and scales exactly on a limit, frame rates, more gifts than slots).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Clone.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/unit/KitSceneFixture.h"

using namespace eng;

namespace {

class Levels125To149 : public qvtest::MainKitScene {
 protected:
  BaseLevel& Start(int n) {
    BaseLevel* level = PlayLevel(n);
    EXPECT_NE(level, nullptr);
    EXPECT_EQ(level->ID, n);
    return *level;
  }
  static GameObject* Obj(BaseLevel& level, const char* name) {
    GameObject* go = level.gameObject()->FindDeep(name);
    EXPECT_NE(go, nullptr) << name;
    return go;
  }
  static void Call(BaseLevel& level, const char* method) {
    Fields f;
    level.Describe(f);
    const MethodDesc* m = f.FindMethod(method);
    ASSERT_NE(m, nullptr) << method;
    m->call(EventArg{});
  }
};

TEST_F(Levels125To149, Level127The49999thPressIsNotYetFiftyThousand) {
  BaseLevel& level = Start(127);
  for (int i = 0; i < 49999; ++i) Call(level, "Click_Add_1");
  EXPECT_FALSE(level.rightAnswered());
  EXPECT_EQ(Obj(level, "numTxt")->GetComponent<Text>()->text, "49999");
  Call(level, "Click_Add_1");
  EXPECT_TRUE(level.rightAnswered());
  EXPECT_EQ(Obj(level, "numTxt")->GetComponent<Text>()->text, "50000");
}

TEST_F(Levels125To149, Level128AMatchboxScaleOfExactly045OpensTheBox) {
  for (float scale : {0.449f, 0.45f}) {
    SCOPED_TRACE(scale);
    BaseLevel& level = Start(128);
    Obj(level, "matchesScale")->transform().SetLocalScale({scale, scale, 1});
    Frames(2);
    EXPECT_EQ(Obj(level, "imgMatches")->GetComponent<Image>()->sprite == "emoji:🔥", scale >= 0.45f);
  }
}

TEST_F(Levels125To149, Level129ABoxMovedExactlyOneUnitStillCoversTheBowl) {
  BaseLevel& level = Start(129);
  GameObject* box = Obj(level, "tf1");
  auto* bowl = Obj(level, "box1")->GetComponent<BoxCollider2D>();
  const Vec3 start = box->transform().position();
  box->transform().SetPosition(start + Vec3{1, 0, 0});
  Call(level, "CheckDis");
  EXPECT_FALSE(bowl->enabled());
  box->transform().SetPosition(start + Vec3{1.01f, 0, 0});
  Call(level, "CheckDis");
  EXPECT_TRUE(bowl->enabled());
}

// The ball's speed is fixed: the same at 30 and at 120 frames a second, and a tilt y strictly
// between -0.7 and -0.4 holds it still vertically.
TEST_F(Levels125To149, Level133TiltGivesAFixedSpeedAtAnyFrameRate) {
  struct Case {
    Vec3 tilt;
    Vec2 velocity;
  } cases[] = {{{0.2f, -0.4f, 0}, {2.5f, 2.5f}},
               {{-0.2f, -0.7f, 0}, {-2.5f, -2.5f}},
               {{0.19f, -0.41f, 0}, {0, 0}},
               {{0, -0.69f, 0}, {0, 0}},
               {{0.6f, -0.8f, 0}, {2.5f, -2.5f}}};
  for (float dt : {1 / 30.f, 1 / 120.f})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "dt " << dt << " tilt " << c.tilt.x << "," << c.tilt.y);
      BaseLevel& level = Start(133);
      world_->Get<Input>().feed().SetAcceleration(c.tilt);
      world_->Step(dt);
      world_->Step(dt);
      auto* rb = Obj(level, "ball")->GetComponent<Rigidbody2D>();
      EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4);
      EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-4);
    }
}

// Gifts past the fifth (two more copies here) keep the last counter slot instead of running
// past the list; the fifth already answered.
TEST_F(Levels125To149, Level135GiftsPastTheFifthStayOnTheLastSlot) {
  BaseLevel& level = Start(135);
  GameObject* map = Obj(level, "mapObj");
  std::vector<GameObject*> gifts;
  for (const char* name : {"gift0", "gift1", "gift2", "gift3"}) gifts.push_back(Obj(level, name));
  gifts.push_back(CloneObject(gifts[0], map));
  gifts.push_back(CloneObject(gifts[0], map));
  const Vec3 runner = Obj(level, "player")->transform().position();
  for (size_t i = 0; i < gifts.size(); ++i) {
    SCOPED_TRACE(i);
    gifts[i]->transform().SetPosition(runner);
    Frames(2);
    EXPECT_FALSE(gifts[i]->activeSelf());
    EXPECT_EQ(level.rightAnswered(), i >= 4);
  }
  for (int slot = 0; slot < 5; ++slot)
    EXPECT_EQ(
        Obj(level, ("lsGifts_" + std::to_string(slot)).c_str())->GetComponent<Image>()->sprite,
        "emoji:🎁");
}

// The display always holds a number for the arrows; one that is not (blank or a word) reads as
// no answer: wrong, and the number goes back to 0.
TEST_F(Levels125To149, Level138AnUnreadableNumberIsWrongAndBackToZero) {
  for (const char* shown : {"", "seventeen", "17a"}) {
    SCOPED_TRACE(shown);
    BaseLevel& level = Start(138);
    Text* txt = Obj(level, "txtAnswer")->GetComponent<Text>();
    txt->text = shown;
    Obj(level, "btOK")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(level.wrongAmount, 1);
    EXPECT_EQ(txt->text, "0");
  }
}

TEST_F(Levels125To149, Level139AThingExactlyOneUnitFromTheRocketIsNotCleared) {
  BaseLevel& level = Start(139);
  const Vec3 light = Obj(level, "rocket")->transform().position();
  GameObject* cat = Obj(level, "v1");
  cat->transform().SetPosition(light + Vec3{0, 1, 0});
  Call(level, "EndDragObjectV1");
  Frames(40);
  EXPECT_EQ(cat->GetComponent<Image>()->color.a, 1);
  cat->transform().SetPosition(light + Vec3{0, 1.01f, 0});
  Call(level, "EndDragObjectV1");
  Frames(40);
  EXPECT_EQ(cat->GetComponent<Image>()->color.a, 0);
  EXPECT_FALSE(level.rightAnswered());
}

// The winning line ends opaque white on the 0-1 colour channels (not 255).
TEST_F(Levels125To149, Level147TheLineEndsOpaqueWhite) {
  BaseLevel& level = Start(147);
  Obj(level, "tfO")->transform().SetPosition(Obj(level, "posODone")->transform().position());
  Frames(40);
  Call(level, "OnclickDone");
  Frames(70);
  const Color c = Obj(level, "imgX")->GetComponent<Image>()->color;
  EXPECT_EQ(c, (Color{1, 1, 1, 1}));
  EXPECT_TRUE(level.rightAnswered());
}

}  // namespace

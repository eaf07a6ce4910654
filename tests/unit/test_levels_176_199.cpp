// Levels 176 to 199 on the main scene: what their play scripts cannot reach exactly (long
// frames, a template with a bad lane, values right on a threshold).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/BaseLevel.h"
#include "core/GameController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "tests/unit/KitSceneFixture.h"

using namespace eng;

namespace {

class Levels176To199 : public qvtest::MainKitScene {
 protected:
  GameObject* Obj(const char* name) {
    BaseLevel* level = GameController::Instance()->currentLevel.get();
    GameObject* go = level ? level->gameObject()->FindDeep(name) : nullptr;
    EXPECT_NE(go, nullptr) << name;
    return go;
  }
  void Click(const char* name) {
    if (GameObject* go = Obj(name))
      if (auto* b = go->GetComponent<Button>()) b->onClick.Invoke();
  }
  BaseLevel& Current() { return *GameController::Instance()->currentLevel.get(); }
  // Frames of `dt` seconds, `n` of them.
  void LongFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) world_->Step(dt);
  }
  static void SetX(GameObject* go, float x) {
    Vec3 p = go->transform().localPosition();
    p.x = x;
    go->transform().SetLocalPosition(p);
  }
};

TEST_F(Levels176To199, Level179LongFramesCannotStepOverTheFinishLine) {
  // Frames of 0.37 s move the turtle 33 units from -250: it stands 14 short of the line at 230,
  // then 19 past it, so a tolerance of 0.1 world units (10) either side never sees it there.
  ASSERT_NE(PlayLevel(179), nullptr);
  GameObject* line = Obj("posEnd");
  Vec3 p = line->transform().localPosition();
  p.y = -250;  // its lowest: the hare runs past above it
  line->transform().SetLocalPosition(p);
  Click("btStart");
  LongFrames(30, 0.37f);
  EXPECT_TRUE(Current().rightAnswered());
}

TEST_F(Levels176To199, Level182NeckSolvesAt860BeforeTheStartAndNeverPasses875) {
  ASSERT_NE(PlayLevel(182), nullptr);
  SetX(Obj("posEnd"), 5000);  // out of reach: only the neck's length can decide
  GameObject* neck = Obj("coRua");
  Input& in = world_->Get<Input>();
  const Vec2 head = qvtest::MainKitScene::Screen(At(Obj("theHeadTurtle")));
  in.feed().PointerDown(0, head);
  Frames(1);
  float x = head.x;
  // Long frames make long steps: 5 per 60 fps frame is 90 in 0.3 s.
  for (int i = 0; i < 12 && !Current().rightAnswered(); ++i) {
    x += 1;
    in.feed().PointerMove(0, {x, head.y});
    world_->Step(0.3f);
    EXPECT_LE(neck->transform().sizeDelta().x, 875);
  }
  EXPECT_TRUE(Current().rightAnswered());
  EXPECT_GE(neck->transform().sizeDelta().x, 860);
}

TEST_F(Levels176To199, Level185OnlyAFullGaugeBreaksTheWood) {
  struct Case {
    float value;
    bool right;
  };
  for (const Case c : {Case{0.99f, false}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.value);
    ASSERT_NE(PlayLevel(185), nullptr);
    Obj("scrollbar")->GetComponent<Scrollbar>()->SetValue(c.value);
    Click("btnPower");
    EXPECT_EQ(Current().rightAnswered(), c.right);
    EXPECT_EQ(Current().wrongAmount, c.right ? 0 : 1);
  }
}

TEST_F(Levels176To199, Level192MouseIsSmallOnlyAtOrBelowItsLimit) {
  // The limit is 0.6, below the start scale of 1: at full size the mouse bumps into the wall.
  struct Case {
    float scale;
    bool right;
  };
  for (const Case c : {Case{1.0f, false}, Case{0.61f, false}, Case{0.6f, true}}) {
    SCOPED_TRACE(c.scale);
    ASSERT_NE(PlayLevel(192), nullptr);
    Obj("mouseScale")->transform().SetLocalScale(c.scale);
    Frames(2);
    SetX(Obj("dragMouse"), 300);
    Frames(2);
    EXPECT_EQ(Current().rightAnswered(), c.right);
    EXPECT_EQ(Current().wrongAmount, c.right ? 0 : 1);
  }
}

TEST_F(Levels176To199, Level183CarOnALaneOutsideOneToThreeIsReportedAndParked) {
  std::ifstream in(Resources::Root() / "Levels/Level_183.json");
  const nlohmann::json original = nlohmann::json::parse(in);
  for (int lane : {0, 4}) {
    SCOPED_TRACE(lane);
    nlohmann::json tree = original;
    for (auto& child : tree["children"][1]["children"])
      if (child["name"] == "cars_0") child["components"][1]["idLane"] = lane;
    GameObject* root = Templates::Instantiate(*world_, tree, NewRoot());
    ASSERT_NE(root, nullptr);
    GameObject* bad = root->FindDeep("cars_0");
    GameObject* good = root->FindDeep("cars_1");
    const float badX = bad->transform().localPosition().x;
    const float goodX = good->transform().localPosition().x;
    Frames(20);
    EXPECT_FLOAT_EQ(bad->transform().localPosition().x, badX);
    EXPECT_NE(good->transform().localPosition().x, goodX);
    EXPECT_EQ(log_.Count(LogLevel::Error, {"cars_0", "lane " + std::to_string(lane)}), 1);
  }
}

}  // namespace

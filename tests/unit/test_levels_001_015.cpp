// Levels 1 to 15 on the main scene: what their play scripts cannot reach exactly (positions right
// on a bound, contacts exactly 0.02 apart, random colours).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/SceneFlow.h"
#include "tests/unit/TestSupport.h"

using namespace eng;

namespace {

constexpr float kDt = 1 / 60.f;

// The main scene on a fresh world with the scripted devices; levels are started as level select
// starts them.
class LevelsOnMainScene : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_unique<PreferenceStore>(dir_.File("preferences.db"));
    world_ = std::make_unique<World>();
    scope_ = std::make_unique<World::Scope>(*world_);
    world_->Singleton<PreferenceStore>() = store_.get();
    Platform::Install(*world_, Platform::Scripted());
    ASSERT_NE(BootMainScene(*world_), nullptr);
    Frames(1);
  }
  void TearDown() override {
    world_.reset();
    scope_.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Step(kDt);
  }

  BaseLevel& Start(int n) {
    GameController* gc = GameController::Instance();
    EXPECT_NE(gc, nullptr);
    if (!DataManager::GetLevelUnlocked(n)) DataManager::SetLevelUnlocked(n);
    gc->StartLevel(n);
    Frames(1);
    BaseLevel* level = gc->currentLevel.get();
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
  static void CallInt(BaseLevel& level, const char* method, int arg) {
    Fields f;
    level.Describe(f);
    const MethodDesc* m = f.FindMethod(method);
    ASSERT_NE(m, nullptr) << method;
    EventArg a;
    a.kind = EventArg::Kind::Int;
    a.i = arg;
    m->call(a);
  }
  static void Place(GameObject* go, Vec2 local) { go->transform().SetLocalPosition(local); }

  qvtest::ScratchDir dir_;
  qvtest::LogCapture log_;
  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<World> world_;
  std::unique_ptr<World::Scope> scope_;
};

// The play area runs from -340 to 340 and from -500 to 420 (the home scene's markers).
struct BoundCase {
  const char* side;
  Vec2 onEdge, past;
};

TEST_F(LevelsOnMainScene, Level6SquareOnABoundIsNotYetOffTheScreen) {
  // The square is 170 x 170: half of it is 85.
  const BoundCase cases[] = {{"left", {-255, 0}, {-256, 0}},
                             {"right", {255, 0}, {256, 0}},
                             {"top", {0, 335}, {0, 336}},
                             {"bottom", {0, -415}, {0, -416}}};
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.side);
    BaseLevel& level = Start(6);
    GameObject* square = Obj(level, "theSquare");
    Place(square, c.onEdge);
    Call(level, "ChechAnswer");
    EXPECT_FALSE(level.rightAnswered());
    Place(square, c.past);
    Call(level, "ChechAnswer");
    EXPECT_TRUE(level.rightAnswered());
  }
}

TEST_F(LevelsOnMainScene, Level9SunExactlyAQuarterPastAnEdgeIsNotEnough) {
  // The sun is 200 x 200: a quarter of it is 50.
  const BoundCase cases[] = {{"left", {-290, 0}, {-291, 0}},
                             {"right", {290, 0}, {291, 0}},
                             {"top", {0, 370}, {0, 371}},
                             {"bottom", {0, -450}, {0, -451}}};
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.side);
    BaseLevel& level = Start(9);
    GameObject* sun = Obj(level, "theSun");
    GameObject* dark = Obj(level, "themeDark");
    Place(sun, c.onEdge);
    Call(level, "CheckAnswer");
    EXPECT_FALSE(dark->activeSelf());
    Place(sun, c.past);
    Call(level, "CheckAnswer");
    EXPECT_TRUE(dark->activeSelf());
    // The sun sets to the bottom bound after half a second, then the answer is right.
    EXPECT_FALSE(level.rightAnswered());
    Frames(70);
    EXPECT_TRUE(level.rightAnswered());
    EXPECT_FLOAT_EQ(sun->transform().localPosition().y, -500);
  }
}

TEST_F(LevelsOnMainScene, Level15PastaOnThePlatesEdgeDoesNotCount) {
  BaseLevel& level = Start(15);
  GameObject* pasta = Obj(level, "Pasta");
  GameObject* plate = Obj(level, "Plate");
  const Vec2 c = plate->transform().localPosition().xy();
  const Vec2 half = plate->transform().sizeDelta() * 0.5f;
  for (Vec2 edge : {Vec2{c.x + half.x, c.y}, Vec2{c.x - half.x, c.y}, Vec2{c.x, c.y + half.y},
                    Vec2{c.x, c.y - half.y}}) {
    Place(pasta, edge);
    Call(level, "CheckAnswer");
    EXPECT_FALSE(level.rightAnswered());
  }
  Place(pasta, {c.x + half.x - 1, c.y - half.y + 1});
  Call(level, "CheckAnswer");
  EXPECT_TRUE(level.rightAnswered());
  // Served: the pasta sits exactly on the plate.
  EXPECT_EQ(pasta->transform().localPosition().xy(), c);
}

TEST_F(LevelsOnMainScene, Level12ContactsExactly002ApartTouch) {
  struct Case {
    const char* what;
    Vec2 p1, p2;
    bool lit;
  };
  // Canvas units on the level root: 100 of them make a world unit, so 2 apart is 0.02.
  const Case cases[] = {
      {"0.02 apart side by side", {2, 0}, {0, 0}, true},
      {"further apart", {3, 0}, {0, 0}, false},
      {"plug above the socket", {0, 100}, {0, 0}, false},
      {"plug below the socket", {300, -100}, {0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BaseLevel& level = Start(12);
    GameObject* check1 = Obj(level, "check1");
    GameObject* check2 = Obj(level, "check2");
    // Both in the root's frame, so that equal heights stay exactly equal.
    check1->SetParent(level.gameObject(), false);
    check2->SetParent(level.gameObject(), false);
    Place(check1, c.p1);
    Place(check2, c.p2);
    // Releasing and holding never check; only a pointer going down does.
    CallInt(level, "OnPointUp", 1);
    CallInt(level, "HoldClick", 2);
    EXPECT_FALSE(level.rightAnswered());
    CallInt(level, "OnPointDown", 2);
    EXPECT_EQ(level.rightAnswered(), c.lit);
    auto* lamp = Obj(level, "imgLight")->GetComponent<Image>();
    EXPECT_EQ(lamp->sprite, c.lit ? "emoji:💡" : "emoji:🌑");
  }
}

TEST_F(LevelsOnMainScene, Level7ShadesAreFreshEveryStartAndStayInRange) {
  std::set<std::string> starts;
  for (int run = 0; run < 2; ++run) {
    BaseLevel& level = Start(7);
    std::string colours;
    int count = 0;
    for (Image* img : level.gameObject()->GetComponentsInChildren<Image>(true)) {
      if (!img->gameObject()->CompareTag("Color_Level_7")) continue;
      ++count;
      const int r = static_cast<int>(img->color.r * 255 + 0.5f);
      const int g = static_cast<int>(img->color.g * 255 + 0.5f);
      const int b = static_cast<int>(img->color.b * 255 + 0.5f);
      EXPECT_GE(r, 100);
      EXPECT_LE(r, 254);
      EXPECT_EQ(g, r / 2);
      EXPECT_EQ(b, r / 3);
      EXPECT_FLOAT_EQ(img->color.a, 1);
      colours += std::to_string(r) + ",";
    }
    EXPECT_GE(count, 2);
    starts.insert(colours);
  }
  EXPECT_EQ(starts.size(), 2u);
}

TEST_F(LevelsOnMainScene, Level3CarsMirrorAtEveryWayPoint) {
  BaseLevel& level = Start(3);
  GameObject* car = Obj(level, "car1");  // 2 s per crossing
  const float start = Obj(level, "moveCar1_0")->transform().localPosition().x;
  const float far = Obj(level, "moveCar1_1")->transform().localPosition().x;
  EXPECT_GT(car->transform().localScale().x, 0);
  Frames(123);
  EXPECT_GT(car->transform().localPosition().x, far - 40);  // just turned back
  EXPECT_LT(car->transform().localScale().x, 0);
  Frames(120);
  EXPECT_LT(car->transform().localPosition().x, start + 40);
  EXPECT_GT(car->transform().localScale().x, 0);
  // The parked car never moves.
  EXPECT_FLOAT_EQ(Obj(level, "car0")->transform().localPosition().x, -120);
}

TEST_F(LevelsOnMainScene, Level13TitleCountsByTheQuestionNumberAndLeavesTheQuestion) {
  BaseLevel& level = Start(13);
  level.txtQuestion->SetText("as laid out");
  level.IDQuestion = 99;
  level.UpdateText();
  EXPECT_EQ(level.txtName->text, "Level 99");
  EXPECT_EQ(level.txtQuestion->text, "as laid out");
}

}  // namespace

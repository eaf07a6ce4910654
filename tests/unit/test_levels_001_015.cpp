// Levels 1 to 15 on the main scene: what their play scripts cannot reach exactly (positions right
// on a bound, contacts exactly 0.02 apart, random colours), and what a player sees of their moves
// (decoys that shake, a plug that snaps in, an owl that wakes, cars that keep to their lanes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "panels/WrongRightEffect.h"
#include "shell/SceneFlow.h"
#include "tests/unit/KitSceneFixture.h"
#include "tests/unit/LevelTestFixture.h"
#include "tests/unit/TestSupport.h"

using namespace eng;

namespace {

using qvtest::kDt;

// The main scene booted; levels are started as level select starts them.
class LevelsOnMainScene : public qvtest::LevelScene {
 protected:
  BaseLevel& Start(int n) {
    BaseLevel& level = LevelScene::Start(n);
    EXPECT_EQ(level.ID, n);
    return level;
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
  static GameObject* Shaken() {
    WrongRightEffect* fx = WrongRightEffect::Instance();
    return fx ? fx->lastShaken() : nullptr;
  }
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

TEST_F(LevelsOnMainScene, Level9OwlSleepsWithShutEyesAndWakesWithOpenOnes) {
  BaseLevel& level = Start(9);
  GameObject* sun = Obj(level, "theSun");
  GameObject* owl = Obj(level, "theOwl");
  GameObject* marks[] = {Obj(level, "zzz"), Obj(level, "lids")};
  for (GameObject* m : marks) EXPECT_TRUE(m->activeInHierarchy()) << m->name();
  // A drop short of the edge: the owl sleeps on and stirs.
  Place(sun, {100, 0});
  Call(level, "CheckAnswer");
  EXPECT_EQ(Shaken(), owl);
  for (GameObject* m : marks) EXPECT_TRUE(m->activeInHierarchy()) << m->name();
  Place(sun, {330, 0});
  Call(level, "CheckAnswer");
  for (GameObject* m : marks) EXPECT_FALSE(m->activeInHierarchy()) << m->name();
}

TEST_F(LevelsOnMainScene, Level9SetSunStaysInsideThePlayArea) {
  // Set to the bottom bound wherever it was pushed out, the sun shows only inside the sky: its
  // clip ends at the play area, above the skip and reset buttons (y -570, 104 high).
  BaseLevel& level = Start(9);
  GameObject* sun = Obj(level, "theSun");
  GameObject* clip = sun->parent();
  ASSERT_NE(clip->GetComponent<RectMask2D>(), nullptr);
  EXPECT_EQ(clip->transform().localPosition().xy(), (Vec2{0, 0}));  // the bounds' frame
  const Vec2 half = clip->transform().sizeDelta() * 0.5f;
  EXPECT_GE(-half.y, -570 + 52);
  EXPECT_LE(half.x, 340);
}

TEST_F(LevelsOnMainScene, Level11DeerDroppedInTheRiverShakes) {
  // The river is 160 wide at x 0, the deer 150 wide: from x -155 on it touches the water.
  const struct {
    float x;
    bool shaken, right;
  } cases[] = {{-240, false, false},
               {-160, false, false},
               {-150, true, false},
               {40, true, false},
               {76, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    BaseLevel& level = Start(11);
    GameObject* deer = Obj(level, "theDeer");
    Place(deer, {c.x, -120});
    Call(level, "CheckAnswer");
    EXPECT_EQ(Shaken() == deer, c.shaken);
    EXPECT_EQ(level.rightAnswered(), c.right);
    EXPECT_EQ(level.wrongAmount, 0);
  }
}

TEST_F(LevelsOnMainScene, Level12PlugLetGoOverTheSocketSnapsIn) {
  struct Case {
    const char* what;
    Vec2 off;  // prongs from the socket's contact, canvas units
    bool right;
  };
  const Case cases[] = {
      {"just above the contact", {0, 40}, true},
      {"above and aside, over the socket's face", {-40, 60}, true},
      {"well below: counts as the contact is passed", {200, -100}, true},
      {"far above", {0, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BaseLevel& level = Start(12);
    GameObject* check1 = Obj(level, "check1");
    GameObject* check2 = Obj(level, "check2");
    GameObject* plug = check1->parent();
    const float unit = 0.01f;  // world units per canvas unit
    const Vec3 want = check2->transform().position() + Vec3{c.off.x * unit, c.off.y * unit, 0};
    plug->transform().SetPosition(plug->transform().position() + want -
                                  check1->transform().position());
    Call(level, "DropPlug");
    CallInt(level, "OnPointDown", 1);
    EXPECT_EQ(level.rightAnswered(), c.right);
    if (c.off.y > 0) {
      // Over the socket its prongs go into the holes; far from it, it stays where it was let go
      // and the lamp shakes instead.
      const Vec2 at = check1->transform().position().xy();
      const Vec2 want2 = c.right ? Obj(level, "snapTo")->transform().position().xy() : want.xy();
      EXPECT_NEAR(at.x, want2.x, 1e-4f);
      EXPECT_NEAR(at.y, want2.y, 1e-4f);
    }
    if (!c.right) {
      EXPECT_EQ(Shaken(), Obj(level, "imgLight"));
    }
  }
}

TEST_F(LevelsOnMainScene, Level3CarsKeepToTheirLanes) {
  // The dashes and the road's edges bound four lanes; a car's emoji draws its body in the band
  // from 0.48 of its height below its centre to 0.16 above. While the cars drive, that band
  // stays on one line, clear of the dashes.
  BaseLevel& level = Start(3);
  std::vector<float> lines;
  for (GameObject* child : level.gameObject()->children())
    if (child->name() == "stripe") lines.push_back(child->transform().localPosition().y);
  GameObject* road = Obj(level, "road");
  const float roadY = road->transform().localPosition().y,
              roadH = road->transform().sizeDelta().y * 0.5f;
  lines.push_back(roadY + roadH);
  lines.push_back(roadY - roadH);
  const char* cars[] = {"car1", "car2", "car3", "car4"};
  float startY[4];
  for (int i = 0; i < 4; ++i) startY[i] = Obj(level, cars[i])->transform().localPosition().y;
  for (int step = 0; step < 10; ++step) {
    Frames(29);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(cars[i]);
      GameObject* car = Obj(level, cars[i]);
      const float y = car->transform().localPosition().y, h = car->transform().sizeDelta().y;
      EXPECT_FLOAT_EQ(y, startY[i]);
      const float lo = y - 0.48f * h, hi = y + 0.16f * h;
      for (float line : lines) EXPECT_GE(std::min(std::abs(line - lo), std::abs(line - hi)), 20);
      for (float line : lines) EXPECT_FALSE(line > lo && line < hi) << line;
    }
  }
}

TEST_F(LevelsOnMainScene, Level6ShapesDoNotWearButtonColours) {
  // Orange and teal mark the game's buttons; a shape in them reads as one.
  const Color buttons[] = {{1.f, 0x8C / 255.f, 0x42 / 255.f, 1},
                           {0x2E / 255.f, 0xC4 / 255.f, 0xB6 / 255.f, 1}};
  BaseLevel& level = Start(6);
  for (const char* name : {"theSquare", "theTriangle", "theCircle", "theStar", "theCapsual"}) {
    SCOPED_TRACE(name);
    const Color c = Obj(level, name)->GetComponent<Image>()->color;
    for (const Color& b : buttons)
      EXPECT_GT(std::abs(c.r - b.r) + std::abs(c.g - b.g) + std::abs(c.b - b.b), 0.3f);
  }
}

TEST_F(LevelsOnMainScene, Level7HintNamesTheColoursItShows) {
  // The question is drawn in a dark blue and the shapes in shades of orange (red a, green a / 2,
  // blue a / 3): the hint names both in every language.
  BaseLevel& level = Start(7);
  const Color q = level.txtQuestion->color;
  EXPECT_GT(q.b, q.r);
  EXPECT_GT(q.b, q.g);
  const struct {
    const char* language;
    const char *orange, *blue;
  } cases[] = {
      {"English", "orange", "blue"},      {"Vietnamese", "cam", "xanh"},
      {"Russian", "оранж", "син"},        {"Spanish", "naranja", "azul"},
      {"French", "orange", "bleu"},       {"Japanese", "オレンジ", "青"},
      {"Korean", "주황", "파란"},         {"Thai", "ส้ม", "น้ำเงิน"},
      {"Arabic", "البرتقالي", "الأزرق"},  {"Chinese", "橙", "蓝"},
      {"Portuguese", "laranja", "azul"},  {"German", "orange", "blau"},
      {"Italian", "arancion", "blu"},     {"Indonesian", "jingga", "biru"},
      {"Turkish", "turuncu", "lacivert"},
  };
  Localization& texts = world_->Get<Localization>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    texts.SetLanguage(c.language);
    const std::string hint = texts.Get(level.KeyHint());
    EXPECT_NE(hint.find(c.orange), std::string::npos) << hint;
    EXPECT_NE(hint.find(c.blue), std::string::npos) << hint;
  }
}

// The same levels played by touch, as a player does.
class LevelsByTouch : public qvtest::MainKitScene {
 protected:
  static GameObject* Shaken() {
    WrongRightEffect* fx = WrongRightEffect::Instance();
    return fx ? fx->lastShaken() : nullptr;
  }
};

TEST_F(LevelsByTouch, TappedDecoysShakeAndCountNothing) {
  const struct {
    int level;
    const char* name;
  } cases[] = {
      {7, "shade#4"},   {9, "theOwl"},         {9, "theSun"},
      {12, "imgLight"}, {12, "OnPointDown_2"}, {14, "three_3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.name);
    BaseLevel* level = PlayLevel(c.level);
    ASSERT_NE(level, nullptr);
    GameObject* decoy = level->gameObject()->FindDeep(c.name);
    ASSERT_NE(decoy, nullptr);
    Tap(decoy);
    EXPECT_EQ(Shaken(), decoy);
    EXPECT_EQ(level->wrongAmount, 0);
    EXPECT_FALSE(level->rightAnswered());
  }
}

TEST_F(LevelsByTouch, DraggedThingsKeepTheirColour) {
  // A drag makes the thing's button non-interactable; it must not fade as if behind the scene.
  const struct {
    int level;
    const char* name;
  } cases[] = {{6, "theSquare"}, {9, "theSun"}, {15, "Pasta"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaseLevel* level = PlayLevel(c.level);
    ASSERT_NE(level, nullptr);
    GameObject* thing = level->gameObject()->FindDeep(c.name);
    ASSERT_NE(thing, nullptr);
    const Vec2 from = At(thing);
    Press(0, thing);
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
      MoveTo(0, from + Vec2{-8.f * i, -8.f * i});
      Frames(1);
    }
    const Color tint = thing->GetComponent<Image>()->tint;
    EXPECT_FLOAT_EQ(tint.a, 1);
    EXPECT_GT(std::min({tint.r, tint.g, tint.b}), 0.7f);
    Release(0);
    Frames(1);
  }
}

}  // namespace

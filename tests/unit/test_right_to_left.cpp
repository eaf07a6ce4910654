// Right-to-left layout: the transform rule that mirrors places, what the draw list flips with
// it, the component that follows the language, and the game's screens seen in Arabic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/play/ObjectFinder.h"
#include "core/BaseLevel.h"
#include "core/GameController.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Clone.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RightToLeftLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "shell/DailyRewardPanel.h"
#include "shell/HomeScene.h"
#include "tests/unit/MainSceneFixture.h"
#include "tests/unit/TestSupport.h"

using namespace eng;

namespace {

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

// A row (icon left, label right) inside a panel that is itself moved, scaled and turned: the
// mirror is taken across each parent's own centre line, in that parent's frame.
struct RowScene : ::testing::Test {
  World w;
  GameObject* panel = Make("panel", nullptr, {50, 20});
  GameObject* row = Make("row", panel, {-100, 10});
  GameObject* icon = Make("icon", row, {-30, 5});
  GameObject* label = Make("label", row, {40, 0});

  GameObject* Make(const char* name, GameObject* parent, Vec2 at) {
    GameObject* go = w.CreateObject(name, parent);
    go->transform().SetLocalPosition(at);
    return go;
  }
  Vec2 At(GameObject* g) { return g->transform().position().xy(); }
};

TEST_F(RowScene, PlacesMirrorAllTheWayDownAndComeBackExactly) {
  panel->transform().SetLocalScale(Vec3{2, 1, 1});
  const Vec2 iconBefore = At(icon), labelBefore = At(label), rowBefore = At(row);
  panel->transform().SetRightToLeft(true);  // after the maps were cached
  ExpectNear(At(panel), {50, 20});          // the flagged object itself stays
  ExpectNear(At(row), {50 + 200, 30});      // x mirrored in the panel's (scaled) frame
  ExpectNear(At(icon), {250 + 60, 35});     // and again inside the row
  ExpectNear(At(label), {250 - 80, 30});
  EXPECT_TRUE(label->transform().rightToLeft());
  EXPECT_FALSE(label->transform().rightToLeftSelf());
  // Local values are the left-to-right ones; drawings are not flipped.
  ExpectNear(icon->transform().localPosition().xy(), {-30, 5});
  EXPECT_GT(icon->transform().localToWorld().Determinant(), 0);
  EXPECT_GT(icon->transform().localToWorld().a, 0);

  panel->transform().SetRightToLeft(false);
  ExpectNear(At(row), rowBefore);
  ExpectNear(At(icon), iconBefore);
  ExpectNear(At(label), labelBefore);
  EXPECT_FALSE(label->transform().rightToLeft());
}

TEST_F(RowScene, WorldPlacesSetInAMirroredLayoutLandWhereAsked) {
  panel->transform().SetLocalRotationZ(30);
  panel->transform().SetRightToLeft(true);
  // A world position written (a drag, a hand pointing at a button) lands there.
  icon->transform().SetPosition(Vec2{-7, 12});
  ExpectNear(At(icon), {-7, 12});
  // Reparenting with the world place kept, into and out of the mirrored layout.
  GameObject* loose = Make("loose", nullptr, {3, -4});
  loose->SetParent(row, true);
  ExpectNear(At(loose), {3, -4});
  icon->SetParent(nullptr, true);
  ExpectNear(At(icon), {-7, 12});
  // A child added later mirrors too, and a copy keeps the flag.
  GameObject* late = Make("late", row, {25, 0});
  ExpectNear(At(late), At(row) - row->transform().TransformVector({25, 0}));
  GameObject* copy = CloneObject(panel, nullptr);
  EXPECT_TRUE(copy->transform().rightToLeftSelf());
}

struct DrawScene : ::testing::Test {
  World w;
  Camera* cam = Camera::CreateMain(w);
  GameObject* canvas = w.CreateObject("Canvas");
  GameObject* screen = w.CreateObject("screen", canvas);

  DrawScene() { canvas->AddComponent<Canvas>(); }
  DrawList Draw() {
    DrawList dl;
    BuildDrawList(w, dl);
    return dl;
  }
};

// Lines start at the right and bars fill from the right; what has no side keeps its own.
TEST_F(DrawScene, AlignmentsAndHorizontalFillsFlipWithTheLayout) {
  const int anchors[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  const int mirrored[] = {2, 1, 0, 5, 4, 3, 8, 7, 6};
  for (int a : anchors) {
    Text* t = w.CreateObject("t", screen)->AddComponent<Text>();
    t->text = "x";
    t->alignment = a;
  }
  auto fill = [&](int method, int origin) {
    Image* img = w.CreateObject("bar", screen)->AddComponent<Image>();
    img->type = Image::Filled;
    img->fillMethod = method;
    img->fillOrigin = origin;
    img->fillAmount = 0.5f;
  };
  fill(Image::Horizontal, 0);
  fill(Image::Horizontal, 1);
  fill(Image::Vertical, 0);
  for (bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    screen->transform().SetRightToLeft(rtl);
    DrawList dl = Draw();
    ASSERT_EQ(dl.items.size(), 12u);
    for (int a : anchors)
      EXPECT_EQ(static_cast<int>(dl.items[static_cast<size_t>(a)].text.alignment),
                rtl ? mirrored[a] : a)
          << "anchor " << a;
    EXPECT_EQ(dl.items[9].sprite.fillOrigin, rtl ? 1 : 0);
    EXPECT_EQ(dl.items[10].sprite.fillOrigin, rtl ? 0 : 1);
    EXPECT_EQ(dl.items[11].sprite.fillOrigin, 0);
  }
}

TEST(RightToLeftLanguages, OnlyTheLanguagesWrittenRightToLeft) {
  EXPECT_TRUE(IsRightToLeft("Arabic"));
  for (std::string_view name : kLanguageNames) {
    if (name != "Arabic") {
      EXPECT_FALSE(IsRightToLeft(name)) << name;
    }
  }
}

// The component follows the language at run time, and a screen hidden during a change
// catches up when it shows again.
TEST(RightToLeftLayoutTest, FollowsTheLanguageWhileShownAndCatchesUpWhenShownAgain) {
  qvtest::LogCapture log;  // no preference store here: the choice is not remembered
  World w;
  World::Scope scope(w);
  w.Get<Localization>().table().LoadText("Key,English,Arabic\nlb_play,Play,العب\n", "t.csv");
  w.Get<Localization>().SetLanguage("English");
  GameObject* shown = w.CreateObject("shown");
  shown->AddComponent<RightToLeftLayout>();
  GameObject* hidden = w.CreateObject("hidden");
  hidden->AddComponent<RightToLeftLayout>();
  EXPECT_FALSE(shown->transform().rightToLeftSelf());
  hidden->SetActive(false);
  w.Get<Localization>().SetLanguage("Arabic");
  EXPECT_TRUE(shown->transform().rightToLeftSelf());
  EXPECT_FALSE(hidden->transform().rightToLeftSelf());
  hidden->SetActive(true);
  EXPECT_TRUE(hidden->transform().rightToLeftSelf());
  w.Get<Localization>().SetLanguage("English");
  EXPECT_FALSE(shown->transform().rightToLeftSelf());
  EXPECT_FALSE(hidden->transform().rightToLeftSelf());
}

// The game's screens: each object stands, in Arabic, at the mirror image of its English place
// across the screen's centre line, and goes back when the language does.
class ArabicScreens : public qvtest::MainScene {
 protected:
  struct Seen {
    std::string path;
    Vec2 at;
  };
  GameObject* FindPath(GameObject* from, const std::string& path) {
    size_t cut = path.find('/');
    GameObject* g = from->FindDeep(path.substr(0, cut));
    if (!g || cut == std::string::npos) return g;
    return g->Find(path.substr(cut + 1));
  }
  // Centres in canvas units, the screen's centre at 0.
  std::vector<Seen> Look(GameObject* root, const std::vector<std::string>& paths) {
    std::vector<Seen> out;
    for (const std::string& p : paths) {
      GameObject* g = FindPath(root, p);
      EXPECT_NE(g, nullptr) << p;
      if (g) out.push_back({p, app::play::ScriptPointOf(*world_, g)});
    }
    return out;
  }
  void ExpectMirrored(const std::vector<Seen>& ltr, const std::vector<Seen>& rtl) {
    ASSERT_EQ(ltr.size(), rtl.size());
    for (size_t i = 0; i < ltr.size(); ++i) {
      EXPECT_NEAR(rtl[i].at.x, -ltr[i].at.x, 0.01f) << ltr[i].path;
      EXPECT_NEAR(rtl[i].at.y, ltr[i].at.y, 0.01f) << ltr[i].path;
    }
  }
  // Grids lay out before drawing; what animates is compared without a frame between.
  void Switch(const char* language, int frames = 1) {
    world_->Get<Localization>().SetLanguage(language);
    Frames(frames);
  }
};

TEST_F(ArabicScreens, HudSettingsLevelGridAndBadgesMirrorAndComeBack) {
  HomeScene& home = Boot();
  const std::vector<std::string> hud = {
      "OnClickHome", "OnClickBackToChooseLevel", "HintPill",    "HintPill/hintIcon", "OnClickHint",
      "timeIcon",    "OnClickUseHintSkipLevel",  "OnClickReset"};
  const std::vector<std::string> settings = {
      "OnClickCloseSetting", "imgMusic",         "SetOnOffMusic/label", "switchMusic",
      "switchMusic/knob",    "languageText",     "addHintShareObj",     "addHintShareObj/badgeHint",
      "languageIcon",        "OnClickTerm/label"};
  const std::vector<std::string> cells = {"LevelButton_1", "LevelButton_2", "LevelButton_4",
                                          "LevelButton_5"};
  home.OnClickSettings();
  auto settingsEn = Look(root_, settings);
  home.OnClickLevels();
  Frames(1);
  auto cellsEn = Look(root_, cells);
  GameController::Instance()->StartLevel(1);
  Frames(2);
  auto hudEn = Look(root_, hud);
  // The level's title in the bar goes with the bar; its puzzle does not.
  ASSERT_TRUE(GameController::Instance()->currentLevel);
  GameObject* level = GameController::Instance()->currentLevel->gameObject();
  ASSERT_GE(level->children().size(), 2u);
  const std::string piece = level->children()[1]->name();
  auto titleEn = Look(level, {"txtName", piece});
  ASSERT_NE(titleEn[1].at.x, 0);

  Switch("Arabic");
  ExpectMirrored(hudEn, Look(root_, hud));
  auto titleAr = Look(level, {"txtName", piece});
  EXPECT_NEAR(titleAr[0].at.x, -titleEn[0].at.x, 0.01f);
  EXPECT_NEAR(titleAr[1].at.x, titleEn[1].at.x, 0.01f);
  home.OnClickSettings();
  ExpectMirrored(settingsEn, Look(root_, settings));
  home.OnClickLevels();
  Frames(1);
  auto cellsAr = Look(root_, cells);
  ExpectMirrored(cellsEn, cellsAr);
  EXPECT_GT(cellsAr[0].at.x, cellsAr[1].at.x);  // level 1 at the top right

  Switch("English");
  auto back = Look(root_, cells);
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_NEAR(back[i].at.x, cellsEn[i].at.x, 0.01f);
}

TEST_F(ArabicScreens, TheDailyGridStartsAtTheRightFromTheFirstFrame) {
  store_->SetString("Language", "Arabic");
  Boot();
  DailyRewardPanel* panel = DailyRewardPanel::Setup();
  ASSERT_NE(panel, nullptr);
  Seconds(1);  // opened
  const std::vector<std::string> days = {
      "lsDailyRewardItems_0", "lsDailyRewardItems_3",         "lsDailyRewardItems_4",
      "lsDailyRewardItems_6", "claimVideoBtn/face/videoIcon", "claimVideoBtn/face/label"};
  auto ar = Look(panel->gameObject(), days);
  Switch("English", 0);  // the claimable day pulses
  ExpectMirrored(Look(panel->gameObject(), days), ar);
  EXPECT_GT(ar[0].at.x, ar[1].at.x);  // day 1 rightmost in Arabic
}

// What is drawn mirrored is hit mirrored: in Arabic the bar's right corner is home.
TEST_F(ArabicScreens, TapsFindTheMirroredButtons) {
  store_->SetString("Language", "Arabic");
  HomeScene& home = Boot();
  GameController::Instance()->StartLevel(1);
  Frames(2);
  ASSERT_FALSE(home.homePanel->activeSelf());
  Input& in = world_->Get<Input>();
  in.feed().PointerDown(0, in.CanvasToScreen({300, 570}));
  Frames(1);
  in.feed().PointerUp(0);
  Frames(2);
  EXPECT_TRUE(home.homePanel->activeSelf());
}

}  // namespace

// Reveals: a fill over time and marks shown in turn, started by the player's taps, and the hint
// override that plays a reveal instead of the hint panel.
#include <gtest/gtest.h>

#include <vector>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "levels/LevelKit.h"
#include "levels/kit/Reveal.h"
#include "tests/unit/KitSceneFixture.h"

namespace {

using Again = levelkit::Reveal::Again;

struct RevealTest : qvtest::MainKitScene {
  levelkit::Reveal reveal;
  int done = 0;
};

TEST_F(RevealTest, FillRunsToTheEndOnceAndASecondTapIgnoresOrRestarts) {
  struct Case {
    Again again;
    bool secondTap;   // a second tap 0.25 s in
    float doneAfter;  // seconds from the first tap
  };
  for (Case c : {Case{Again::Ignore, false, 0.5f}, Case{Again::Ignore, true, 0.5f},
                 Case{Again::Restart, true, 0.75f}}) {
    SCOPED_TRACE(testing::Message()
                 << "restart " << (c.again == Again::Restart) << " second " << c.secondTap);
    NewRoot();
    done = 0;
    eng::Image* circle = Box("imgCircle", {0, 200})->GetComponent<eng::Image>();
    eng::Button* bee = ButtonAt("theBee", {0, -200});
    levelkit::OnClick(bee, [&] {
      reveal.Fill(
          circle, 0.5f, [&] { ++done; }, c.again);
    });
    Frames(1);
    Tap(bee);  // two frames: the fill is under way
    EXPECT_TRUE(reveal.running());
    EXPECT_EQ(circle->type, eng::Image::Filled);
    EXPECT_LT(circle->fillAmount, 0.1f);
    Seconds(0.25f - 2 * qvtest::kDt);
    if (c.secondTap) Tap(bee);
    Seconds(c.doneAfter - 0.25f - 0.05f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(reveal.running());
    Seconds(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(reveal.running());
    EXPECT_FLOAT_EQ(circle->fillAmount, 1);
    Seconds(1);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(RevealTest, MarksShowInTurnAndAResetEndsTheReveal) {
  for (bool resetMidway : {false, true}) {
    SCOPED_TRACE(resetMidway ? "reset midway" : "to the end");
    NewRoot();
    done = 0;
    std::vector<eng::Ref<eng::GameObject>> marks;
    for (int i = 0; i < 4; ++i) {
      marks.emplace_back(Box("objectsHint", {-150.0f + 100 * i, 200}, {50, 50}));
      marks.back()->SetActive(false);
    }
    eng::GameObject* level = root_level_;
    eng::Button* ok = ButtonAt("btOK", {0, -200});
    levelkit::OnClick(ok, [&] { reveal.ShowInTurn(level, marks, 0.5f, [&] { ++done; }); });
    Frames(1);
    auto shown = [&] {
      int n = 0;
      for (auto& m : marks) n += m && m->activeSelf();
      return n;
    };
    Tap(ok);
    EXPECT_EQ(shown(), 1);
    Seconds(0.6f);
    EXPECT_EQ(shown(), 2);
    Tap(ok);  // during the reveal: no second one
    if (resetMidway) {
      NewRoot();  // the level object goes: its timers with it
      Seconds(2);
      EXPECT_EQ(done, 0);
      continue;
    }
    Seconds(0.9f);  // 1.5 s in
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(done, 0);
    Seconds(0.6f);
    EXPECT_EQ(done, 1);
    Seconds(2.5f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(reveal.running());
  }
}

TEST_F(RevealTest, HintSpentWithoutThePanelReplaysLevel14sRing) {
  BaseLevel* level = PlayLevel(14);
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(DataManager::SuggestedHint());
  EXPECT_TRUE(level->_disposeHand.active());
  level->UseHint();
  EXPECT_TRUE(DataManager::SuggestedHint());
  EXPECT_FALSE(level->_disposeHand.active());
  Frames(1);
  EXPECT_FALSE(PopupOpen("HintPanel"));
  eng::Image* ring = level->gameObject()->FindDeep("HintImg")->GetComponent<eng::Image>();
  Seconds(0.25f);
  EXPECT_GT(ring->fillAmount, 0.3f);
  level->UseHint();  // every use replays it from empty
  Frames(1);
  EXPECT_LT(ring->fillAmount, 0.1f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(ring->fillAmount, 1);
}

}  // namespace

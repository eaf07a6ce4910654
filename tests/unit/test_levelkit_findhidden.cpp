// Find the hidden object: the hidden one's tap answers after the ring has filled in, at once when
// a hint already drew it, and only once; a hint fills the ring without the hint panel.
#include <gtest/gtest.h>

#include <vector>

#include "core/DataManager.h"
#include "engine/ui/Image.h"
#include "levels/kit/FindHidden.h"
#include "tests/unit/KitSceneFixture.h"

namespace {

class FindHiddenRiddle : public levelkit::FindHiddenLevel {
  QV_COMPONENT(FindHiddenRiddle)
};
class FindHiddenRiddleTap : public levelkit::FindHiddenTap {
  QV_COMPONENT(FindHiddenRiddleTap)
};

struct FindHiddenTest : qvtest::MainKitScene {
  FindHiddenRiddle* riddle = nullptr;
  eng::Image* ring = nullptr;
  eng::GameObject* hidden = nullptr;

  void Build() {
    NewRoot();
    ring = Box("imgHint", {0, 0}, {150, 150})->GetComponent<eng::Image>();
    ring->raycastTarget = false;
    hidden = Box("hidden", {0, 0});
    Box("decoy", {200, 0});
    riddle = root_level_->AddComponent<FindHiddenRiddle>();
    riddle->imgHint = ring;
    hidden->AddComponent<FindHiddenRiddleTap>()->level_Current = riddle;
    Frames(1);
  }
};

TEST_F(FindHiddenTest, TheFindAnswersAfterTheRingUnlessAHintDrewIt) {
  // Each case plays its moves (a hint "H" or a tap "T", then seconds to wait) and says how long
  // after its last move the answer comes.
  struct Move {
    char what;
    float thenWait;
  };
  struct Case {
    const char* what;
    std::vector<Move> moves;
    float rightAfter;  // seconds after the last move
    bool hinted;
  };
  const std::vector<Case> cases{
      {"found: the ring fills first", {{'T', 0}}, 0.7f, false},
      {"found twice: still one fill", {{'T', 0.3f}, {'T', 0}}, 0.4f, false},
      {"the hint drew it, then found", {{'H', 1}, {'T', 0}}, 0, true},
      {"found during the hint's fill", {{'H', 0.3f}, {'T', 0}}, 0, true},
      {"a hint during the find's fill", {{'T', 0.3f}, {'H', 0}}, 0.4f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    EXPECT_FLOAT_EQ(ring->fillAmount, 0);
    DataManager::SetSuggestedHint(false);
    for (const Move& m : c.moves) {
      if (m.what == 'H')
        riddle->UseHint();
      else
        Tap(hidden);
      Seconds(m.thenWait);
    }
    if (c.rightAfter > 0) {
      Seconds(c.rightAfter - 0.1f);
      EXPECT_FALSE(riddle->rightAnswered());
      Seconds(0.15f);
    }
    EXPECT_TRUE(riddle->rightAnswered());
    Seconds(0.45f);  // any fill still running ends; the win panel is not up yet
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);
    EXPECT_EQ(DataManager::SuggestedHint(), c.hinted);
    EXPECT_FALSE(PopupOpen("HintPanel"));
  }
}

TEST_F(FindHiddenTest, OtherTapsAnswerNothing) {
  Build();
  Tap(root_level_->transform().GetChild(2)->gameObject());  // the decoy
  Seconds(1.5f);
  EXPECT_FALSE(riddle->rightAnswered());
  EXPECT_EQ(riddle->wrongAmount, 0);
  EXPECT_FLOAT_EQ(ring->fillAmount, 0);
}

}  // namespace

// Delayed reset: a real level restarted by the game controller a moment after a wrong move,
// unless it is answered right first.
#include <gtest/gtest.h>

#include "core/BaseLevel.h"
#include "engine/ui/InputField.h"
#include "levels/kit/DelayedReset.h"
#include "tests/unit/KitSceneFixture.h"

namespace {

struct DelayedResetTest : qvtest::MainKitScene {
  // Level 4 (type 8 and OK), started as level select starts it.
  BaseLevel* StartFour() { return PlayLevel(4); }
  void AnswerEight(BaseLevel* level) {
    TypeInto(level->gameObject()->FindDeep("inputField")->GetComponent<eng::InputField>(), "8");
    Tap(level->gameObject()->FindDeep("btOK"));
  }
};

TEST_F(DelayedResetTest, ResetsAfterTheDelayUnlessAnsweredRight) {
  enum class Right { Never, Before, During };
  struct Case {
    float delay;
    Right right;
    bool reset;
  };
  // A right answer completes the level 1 s later and opens the win panel, so the right-answer
  // cases use the short delay and look before that.
  for (Case c : {Case{0.5f, Right::Never, true}, Case{1.0f, Right::Never, true},
                 Case{0.5f, Right::Before, false}, Case{0.5f, Right::During, false}}) {
    SCOPED_TRACE(testing::Message() << c.delay << " s, right " << static_cast<int>(c.right));
    BaseLevel* level = StartFour();
    ASSERT_NE(level, nullptr);
    eng::Ref<BaseLevel> first(level);
    if (c.right == Right::Before) AnswerEight(level);
    levelkit::DelayedReset reset;
    reset.After(level, c.delay);
    EXPECT_EQ(reset.pending(), c.right != Right::Before);
    if (c.right == Right::During) {
      AnswerEight(level);
      EXPECT_TRUE(level->rightAnswered());
    }
    Seconds(c.delay - 0.1f);
    EXPECT_TRUE(first) << "not before its time";
    Seconds(0.2f);
    if (c.reset) {
      EXPECT_FALSE(first);
      ASSERT_NE(gc_->currentLevel.get(), nullptr);
      EXPECT_EQ(gc_->currentLevel->ID, 4);  // the same level, fresh
    } else {
      EXPECT_EQ(gc_->currentLevel.get(), first.get());
    }
  }
}

TEST_F(DelayedResetTest, WrongMovesInARowResetOnceFromTheFirst) {
  BaseLevel* level = StartFour();
  eng::Ref<BaseLevel> first(level);
  levelkit::DelayedReset reset;
  reset.After(level);
  Seconds(0.6f);
  reset.After(level);  // a second wrong move during the wait
  Seconds(0.5f);
  EXPECT_FALSE(first);
  eng::Ref<BaseLevel> second(gc_->currentLevel.get());
  Seconds(1.0f);
  EXPECT_TRUE(second) << "the fresh level is not reset again";
  EXPECT_FALSE(reset.pending());
}

TEST_F(DelayedResetTest, ALevelThatIsNoLongerCurrentIsNotReset) {
  BaseLevel* level = StartFour();
  levelkit::DelayedReset reset;
  reset.After(level);
  Seconds(0.5f);
  PlayLevel(5);  // the player moved on: the timer dies with the old level
  eng::Ref<BaseLevel> five(gc_->currentLevel.get());
  Seconds(1.0f);
  EXPECT_TRUE(five);
  EXPECT_EQ(five->ID, 5);
  reset.After(nullptr);  // nothing to reset
  EXPECT_FALSE(reset.pending());
}

}  // namespace

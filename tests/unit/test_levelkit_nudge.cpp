/*
 * Taps decoy objects and checks that they shake without the level counting a wrong answer. Each
 * decoy carries NudgeOnTap, and the shared WrongRightEffect remembers the object shaken last,
 * which is how the tests see whether a nudge took place. A level that has been answered right
 * blocks further nudges, while an object outside any level still shakes.
 */
#include <gtest/gtest.h>

#include "levels/kit/Nudge.h"
#include "panels/WrongRightEffect.h"
#include "tests/unit/KitSceneFixture.h"

using namespace eng;

namespace {

struct NudgeTest : qvtest::MainKitScene {
  GameObject* Decoy(GameObject* parent, const char* name, Vec2 pos) {
    GameObject* go = world_->CreateObject(name, parent);
    go->transform().SetLocalPosition(pos);
    go->transform().SetSizeDelta({120, 120});
    go->AddComponent<Image>();
    go->AddComponent<levelkit::NudgeOnTap>();
    return go;
  }
  // The effect may not exist, in which case nothing has been shaken.
  static GameObject* Shaken() {
    WrongRightEffect* fx = WrongRightEffect::Instance();
    return fx ? fx->lastShaken() : nullptr;
  }
};

TEST_F(NudgeTest, ATapShakesTheDecoyAndCountsNothing) {
  BaseLevel* level = PlayLevel(5);
  ASSERT_NE(level, nullptr);
  GameObject* rock = Decoy(level->gameObject(), "rock", {0, -420});
  const Vec3 rest = rock->transform().localPosition();
  Frames(1);
  Tap(rock);
  EXPECT_EQ(Shaken(), rock);
  EXPECT_EQ(level->wrongAmount, 0);
  EXPECT_FALSE(level->rightAnswered());
  // The shake is sideways and ends exactly where the decoy was.
  Frames(3);
  EXPECT_EQ(rock->transform().localPosition().y, rest.y);
  // The extra 0.1 seconds carries the check past the end of the shake, where the position must
  // equal the resting one exactly.
  Seconds(WrongRightEffect::kShakeSeconds + 0.1f);
  EXPECT_EQ(rock->transform().localPosition(), rest);
}

TEST_F(NudgeTest, NothingOnceTheLevelAnsweredRight) {
  BaseLevel* level = PlayLevel(5);
  ASSERT_NE(level, nullptr);
  GameObject* rock = Decoy(level->gameObject(), "rock", {-200, -420});
  GameObject* ball = Decoy(level->gameObject(), "ball", {200, -420});
  Frames(1);
  Tap(rock);
  level->RightAnswer();
  // Both the tap and the direct call must be ignored, so the last shaken object is still the rock
  // from before the right answer.
  Tap(ball);
  levelkit::Nudge(ball);
  EXPECT_EQ(Shaken(), rock);
}

TEST_F(NudgeTest, OutsideALevelItStillShakes) {
  GameObject* rock = Decoy(root_level_, "rock", {0, 0});
  levelkit::Nudge(rock);
  EXPECT_EQ(Shaken(), rock);
  levelkit::Nudge(nullptr);  // a missing object is no fault
  EXPECT_EQ(Shaken(), rock);
}

}  // namespace

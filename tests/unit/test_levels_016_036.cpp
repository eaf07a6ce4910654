// Levels 16 to 36 on the main scene: the exact edges their play scripts cannot reach (a centre
// right on a zone's edge, a marker right on a bound, a distance of exactly 50), the beam's tilt,
// and what changes with the language.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/scene/Fields.h"
#include "engine/text/Localization.h"
#include "tests/unit/LevelTestFixture.h"

using namespace eng;

namespace {

// Tests here start a level by number, set its objects at computed local positions and call its
// drag handlers by name, so a position can land exactly on a limit. Level 22 also switches the
// language and refreshes the text between checks, and level 33 only lets time run.
class Levels16To36 : public qvtest::LevelScene {
 protected:
  // The position is local to the parent, so copying one object's local position to another brings
  // them together only when both parents share a frame.
  static void Place(GameObject* go, Vec2 local) { go->transform().SetLocalPosition(local); }
};

TEST_F(Levels16To36, Level17ThingOnTheBoxEdgeStaysOut) {
  BaseLevel& level = Start(17);
  GameObject* box = Obj(level, "theBox");
  const Vec2 c = box->transform().localPosition().xy();
  const Vec2 half = box->transform().sizeDelta() * 0.5f;
  GameObject* item = Obj(level, "EndDrag");
  // Each point moves one coordinate to the edge and keeps the other at the centre, so a failure
  // points to a single side. The item must stay active throughout, as it is reused for the next
  // edge.
  for (Vec2 edge : {Vec2{c.x + half.x, c.y}, Vec2{c.x - half.x, c.y}, Vec2{c.x, c.y + half.y},
                    Vec2{c.x, c.y - half.y}}) {
    Place(item, edge);
    Call(level, "EndDrag", item);
    EXPECT_TRUE(item->activeSelf());
  }
  // Half a unit inside on both axes, near a corner: with half sizes of 100 and 50 this is (99.5,
  // -49.5) from the centre, and it already counts as in.
  Place(item, {c.x + half.x - 0.5f, c.y - half.y + 0.5f});
  Call(level, "EndDrag", item);
  EXPECT_FALSE(item->activeSelf());
}

// A heavier left pan gives 5; otherwise any load gives -5, even a tie: {1, 2, 2} is 2 kg against 1
// + 1. Only the empty scale stays at 0 and answers the level.
TEST_F(Levels16To36, Level21BeamTiltsUnlessTheScaleIsEmpty) {
  struct Case {
    const char* what;
    int onPan[3];  // per weight (2, 1 and 1 kg): 0 off, 1 or 2 the pan
    float tilt;
    bool level;
  };
  const Case cases[] = {
      {"3 against 1", {1, 1, 2}, 5, false},       {"2 against 2", {1, 2, 2}, -5, false},
      {"1 against 2", {2, 1, 0}, -5, false},      {"only the right pan", {0, 0, 2}, -5, false},
      {"only the left pan", {0, 1, 0}, 5, false}, {"empty", {0, 0, 0}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BaseLevel& level = Start(21);
    // The null fills index 0 so that a pan number indexes the array directly; a weight marked 0
    // takes the fixed spot below instead.
    GameObject* pans[] = {nullptr, Obj(level, "theBox1"), Obj(level, "theBox2")};
    const char* names[] = {"arrTransform_0", "arrTransform_1", "arrTransform_2"};
    for (int i = 0; i < 3; ++i) {
      GameObject* w = Obj(level, names[i]);
      Place(w, c.onPan[i] ? pans[c.onPan[i]]->transform().localPosition().xy()
                          : Vec2{-250.0f + 250 * i, -380});
      // Weights off the pans are dropped too, and the tilt is checked only after the third drop.
      Call(level, "EndDrag", w);
    }
    EXPECT_FLOAT_EQ(Obj(level, "Can")->transform().localEulerAngles().z, c.tilt);
    EXPECT_EQ(level.rightAnswered(), c.level);
  }
}

TEST_F(Levels16To36, Level22HasAQuestionForEveryLanguageAndFollowsAChange) {
  BaseLevel& level = Start(22);
  Fields f;
  level.Describe(f);
  // The descriptor points at the level's own field, so each call reads the word currently held
  // there without describing the level again.
  auto word = [&] {
    const FieldDesc* d = f.FindField("ChickenText");
    return d ? static_cast<Ref<GameObject>*>(d->ptr)->get() : nullptr;
  };
  // Every language shows a word of its own (none falls back to another language's).
  std::set<GameObject*> words;
  for (std::string_view language : kLanguageNames) {
    SCOPED_TRACE(std::string(language));
    world_->Get<Localization>().SetLanguage(language);
    level.UpdateText();
    GameObject* w = word();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->activeInHierarchy());
    // Insertion fails for a word already in the set, which catches two languages sharing one
    // object.
    EXPECT_TRUE(words.insert(w).second);
  }
  world_->Get<Localization>().SetLanguage("English");
  level.UpdateText();
  GameObject* english = word();
  ASSERT_NE(english, nullptr);
  EXPECT_TRUE(english->activeInHierarchy());
  world_->Get<Localization>().SetLanguage("German");
  level.UpdateText();
  GameObject* german = word();
  ASSERT_NE(german, nullptr);
  EXPECT_NE(german, english);
  EXPECT_TRUE(german->activeInHierarchy());
  EXPECT_FALSE(english->activeInHierarchy());

  // The new word is the one that answers: the old one on a plate does nothing.
  GameObject* chicken = Obj(level, "Chicken");
  // The chicken stays on the first plate from here on, so the two drops on the second plate differ
  // only in the word used.
  Place(chicken, Obj(level, "thePlate1")->transform().localPosition().xy());
  Call(level, "EndDrag", chicken);
  Place(english, Obj(level, "thePlate2")->transform().localPosition().xy());
  Call(level, "EndDrag", english);
  EXPECT_FALSE(level.rightAnswered());
  Place(german, Obj(level, "thePlate2")->transform().localPosition().xy());
  Call(level, "EndDrag", german);
  EXPECT_TRUE(level.rightAnswered());
}

TEST_F(Levels16To36, Level26MarkerOnTheLeftBoundIsStillOnTheScreen) {
  BaseLevel& level = Start(26);
  GameObject* ques = Obj(level, "Ques");
  const float marker = Obj(level, "posCheck")->transform().localPosition().x;
  // The two local x values are summed: with posCheck at 100, Ques goes to -440 to make exactly
  // -340, which does not answer. Half a unit further left does.
  Place(ques, {-340 - marker, 360});
  Call(level, "CheckAnswer");
  EXPECT_FALSE(level.rightAnswered());
  Place(ques, {-340.5f - marker, 360});
  Call(level, "CheckAnswer");
  EXPECT_TRUE(level.rightAnswered());
}

TEST_F(Levels16To36, Level33StaysFrozenUntilStart) {
  BaseLevel& level = Start(33);
  GameObject* runner = Obj(level, "dinos");
  const Vec3 start = runner->transform().position();
  // Nothing starts the run before this second passes, so the runner must still be at the x read
  // above.
  Seconds(1);
  EXPECT_EQ(world_->time().timeScale, 0);
  EXPECT_FLOAT_EQ(runner->transform().position().x, start.x);
}

TEST_F(Levels16To36, Level36BoneCountsFrom50AndAToyBackOnItsStartIsNoWrong) {
  struct Case {
    float away;
    bool right;
  };
  for (const Case& c : {Case{49.9f, false}, Case{50, true}}) {
    SCOPED_TRACE(c.away);
    BaseLevel& level = Start(36);
    const Vec2 dog = Obj(level, "transformDog")->transform().localPosition().xy();
    // The offset is purely horizontal, so it equals the distance: 49.9 is too near, 50 is enough.
    Place(Obj(level, "transformSkull"), {dog.x + c.away, dog.y});
    Call(level, "OnEndDrag");
    EXPECT_EQ(level.rightAnswered(), c.right);
  }
  BaseLevel& level = Start(36);
  GameObject* rock = Obj(level, "theRock");
  const Vec2 start = rock->transform().localPosition().xy();
  Call(level, "BeginDragWrong", rock);
  Call(level, "EndDragWrong", rock);
  EXPECT_EQ(level.wrongAmount, 0);
  // A new drag begins before the move, so the one-unit shift is measured within its own drag and
  // adds the only wrong.
  Call(level, "BeginDragWrong", rock);
  Place(rock, {start.x + 1, start.y});
  Call(level, "EndDragWrong", rock);
  EXPECT_EQ(level.wrongAmount, 1);
}

}  // namespace

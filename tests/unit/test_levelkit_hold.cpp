// Hold timer and multi-hold areas, held by fingers on the areas' event triggers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Fields.h"
#include "engine/ui/EventTrigger.h"
#include "levels/kit/Hold.h"
#include "tests/unit/KitSceneFixture.h"

namespace {

using Verdict = levelkit::HoldAll::Verdict;

// Routes a trigger's pointer event to a method the level declared, as a template does.
void Route(eng::GameObject* area, eng::EventTriggerType type, const eng::Fields& f,
           const char* method, int arg = 0) {
  // The lookup goes by the name the level gave in Describe, so a misspelt route fails here with
  // that name in the message.
  const eng::MethodDesc* m = f.FindMethod(method);
  ASSERT_NE(m, nullptr) << method;
  // Down and up are routed by separate calls for the same area, so the second call reuses the
  // trigger the first one added.
  eng::EventTrigger* t = area->GetComponent<eng::EventTrigger>();
  if (!t) t = area->AddComponent<eng::EventTrigger>();
  t->AddListener(type, [m, arg] {
    // The argument carries the area's index, which is how one method can serve several areas.
    eng::EventArg a;
    a.kind = eng::EventArg::Kind::Int;
    a.i = arg;
    m->call(a);
  });
}

class KitHoldLevel : public eng::Component {
  QV_COMPONENT(KitHoldLevel)
 public:
  levelkit::HoldTimer hold{1.0f};
  int fired = 0;
  void Describe(eng::Fields& f) override { hold.DescribeArea(f, "OnPointDown", "OnPointUp"); }

 protected:
  // Tick returns true only on the frame the hold completes, so the sum counts completions.
  void Update() override { fired += hold.Tick(world().time().deltaTime); }
};

struct HoldTest : qvtest::MainKitScene {
  KitHoldLevel* level = nullptr;
  eng::GameObject* cat = nullptr;
  // The listeners keep method pointers found in these fields, so the fields live as long as the
  // fixture.
  eng::Fields f;

  void Layout() {
    NewRoot();
    level = root_level_->AddComponent<KitHoldLevel>();
    cat = Box("theCat", {0, 0}, {300, 300});
    // Each layout makes a new level, so the methods described by the previous one are dropped
    // before the new ones are looked up.
    f.Clear();
    level->Describe(f);
    Route(cat, eng::EventTriggerType::PointerDown, f, "OnPointDown");
    Route(cat, eng::EventTriggerType::PointerUp, f, "OnPointUp");
    Frames(1);
  }
};

TEST_F(HoldTest, FiresOnceAfterAnUnbrokenHold) {
  struct Case {
    float firstHold;  // then released for a moment
    float secondHold;
    int fired;
  };
  // Held time does not add up across releases: 0.6 + 0.6 passes the needed second but must not
  // fire. Holding for 3 seconds still fires once.
  for (Case c : {Case{1.1f, 0, 1}, Case{0.9f, 0, 0}, Case{0.6f, 0.6f, 0}, Case{0.6f, 1.1f, 1},
                 Case{3, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.firstHold << " then " << c.secondHold);
    Layout();
    Press(0, cat);
    Seconds(c.firstHold);
    EXPECT_GT(level->hold.progress(), 0);
    Release(0);
    // A frame passes before the timer is read, so that the release has been handled.
    Frames(1);
    EXPECT_EQ(level->hold.held(), 0);  // a release starts over
    if (c.secondHold > 0) {
      Press(0, cat);
      Seconds(c.secondHold);
      Release(0);
      Frames(1);
    }
    EXPECT_EQ(level->fired, c.fired);
    EXPECT_EQ(level->hold.ended(), c.fired == 1);
  }
}

TEST_F(HoldTest, ProgressFollowsTheHeldTime) {
  Layout();
  // With 2 seconds needed, 1 second of holding is half way. The next 1.1 seconds bring it to 2.1,
  // past the need, and progress stops at 1.
  level->hold.SetNeeded(2);
  Press(0, cat);
  Seconds(1);
  EXPECT_NEAR(level->hold.progress(), 0.5f, 0.02f);
  EXPECT_TRUE(level->hold.holding());
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(level->hold.progress(), 1);
  EXPECT_EQ(level->fired, 1);
  levelkit::HoldTimer instant(0);
  instant.Down();
  EXPECT_TRUE(instant.Tick(0));  // no need: the first held frame
  EXPECT_FLOAT_EQ(instant.progress(), 1);
}

class KitHoldAllLevel : public eng::Component {
  QV_COMPONENT(KitHoldAllLevel)
 public:
  // Areas are numbered from 1, as in OnPointDown_1 and OnPointDown_2.
  levelkit::HoldAll areas{2};
  std::vector<Verdict> verdicts;
  void Describe(eng::Fields& f) override {
    areas.DescribeAreas(f, "OnPointDown", "OnPointUp",
                        [this](Verdict v) { verdicts.push_back(v); });
  }
};

struct HoldAllTest : qvtest::MainKitScene {
  KitHoldAllLevel* level = nullptr;
  // Sized 3 so that the area number is the index; element 0 stays null.
  eng::GameObject* area[3] = {};
  eng::Fields f;

  void Layout() {
    NewRoot();
    level = root_level_->AddComponent<KitHoldAllLevel>();
    f.Clear();
    level->Describe(f);
    area[1] = Box("OnPointDown_1", {-200, 0}, {200, 200});
    area[2] = Box("OnPointDown_2", {200, 0}, {200, 200});
    for (int i : {1, 2}) {
      Route(area[i], eng::EventTriggerType::PointerDown, f, "OnPointDown", i);
      Route(area[i], eng::EventTriggerType::PointerUp, f, "OnPointUp", i);
    }
    Frames(1);
  }
};

TEST_F(HoldAllTest, LiftingAFingerJudgesWhetherEveryAreaWasHeld) {
  // Steps: "dFA" finger F down on area A, "uF" finger F up.
  struct Case {
    std::vector<const char*> steps;
    std::vector<Verdict> verdicts;
  };
  // A lift is judged on what was held just before it: with both areas down, lifting either finger
  // is Right. Two fingers on area 1 leave area 2 empty, so both lifts are Wrong. A Wrong verdict
  // does not end the riddle, as the last case shows by holding again and getting Right.
  const Case cases[] = {
      {{"d01", "u0"}, {Verdict::Wrong}},
      {{"d01", "d12", "u1"}, {Verdict::Right}},
      {{"d01", "d12", "u0", "u1"}, {Verdict::Right}},  // ended: the second lift says nothing
      {{"d01", "d11", "u1", "u0"}, {Verdict::Wrong, Verdict::Wrong}},  // two fingers, one area
      {{"d01", "u0", "d01", "d12", "u0"}, {Verdict::Wrong, Verdict::Right}},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const char* s : c.steps) trace += std::string(s) + " ";
    SCOPED_TRACE(trace);
    Layout();
    for (const char* s : c.steps) {
      // Finger and area are single digits at fixed places in the step.
      const int finger = s[1] - '0';
      if (s[0] == 'd')
        Press(finger, area[s[2] - '0']);
      else
        Release(finger);
      // One frame per step keeps the presses and lifts in order.
      Frames(1);
    }
    EXPECT_EQ(level->verdicts, c.verdicts);
    for (int finger : {0, 1}) Release(finger);  // fingers still down would carry over
    Frames(1);
  }
}

TEST(LevelKitHoldAll, IndicesOutsideTheAreasAreIgnored) {
  levelkit::HoldAll three(3);
  // Only 1 to 3 are valid here, so 0, 4 and -1 are dropped, and pressing area 2 twice counts as
  // one held area.
  for (int i : {0, 4, -1, 2, 2}) three.Down(i);
  EXPECT_EQ(three.count(), 1);
  EXPECT_TRUE(three.held(2));
  EXPECT_EQ(three.Up(9), Verdict::Wrong);
  EXPECT_EQ(three.count(), 1);  // not below what is held
  EXPECT_EQ(three.Up(2), Verdict::Wrong);
  EXPECT_EQ(three.count(), 0);
  // Lifting an area that is no longer held must leave the count at 0, not take it to -1.
  EXPECT_EQ(three.Up(2), Verdict::Wrong);
  EXPECT_EQ(three.count(), 0);
}

}  // namespace

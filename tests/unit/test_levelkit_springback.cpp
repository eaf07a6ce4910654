/*
 * Builds a small level from a JSON template and drags its decoys with simulated input, checking
 * where they end up and which drops are reported as wrong. Input reaches the spring-back through
 * the template's event bindings, and its callback appends the decoy's name to a list the tests
 * read. The last test calls the handlers directly, to reach orders of calls that a normal drag
 * does not produce.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Templates.h"
#include "levels/kit/SpringBack.h"
#include "tests/unit/LevelKitFixture.h"
#include "toolkit/DragUI.h"

using namespace eng;
using levelkit::SpringBack;

namespace {

// The spring-back as a template sets it up: on the level, the decoys' drag events routed to it
// with the decoy as argument.
struct SpringBackTest : qvtest::KitScene {
  GameObject* root = nullptr;
  SpringBack* spring = nullptr;
  GameObject* rock = nullptr;
  std::vector<std::string> wrongs;

  void SetUp() override {
    auto decoy = [](const char* name, int x) {
      return nlohmann::json{
          {"name", name},
          {"rect", {x, 0, 100, 100}},
          {"components",
           {{{"type", "Image"}},
            {{"type", "DragUI"}},
            {{"type", "EventTrigger"},
             {"BeginDrag",
              {{{"target", "@/"}, {"method", "BeginDrag"}, {"arg", std::string("@") + name}}}},
             {"EndDrag",
              {{{"target", "@/"}, {"method", "EndDrag"}, {"arg", std::string("@") + name}}}}}}}};
    };
    // Zero seconds makes the return immediate, so a test can check the position right after the
    // drop; the tween test sets its own duration.
    nlohmann::json tree = {{"name", "Level_X"},
                           {"components", {{{"type", "LevelKit_SpringBack"}, {"seconds", 0}}}},
                           {"children", {decoy("theRock", 0), decoy("theBall", -300)}}};
    TemplateReport report;
    root = Templates::Instantiate(w, tree, level, &report);
    // A failed assertion here also skips the test body, so no test runs with null pointers from a
    // broken template.
    ASSERT_TRUE(report.ok()) << report.errors.front();
    spring = root->GetComponent<SpringBack>();
    rock = root->Find("theRock");
    spring->onSpringBack = [this](GameObject* g) { wrongs.push_back(g->name()); };
    Step();
  }
  Vec2 RockAt() const { return rock->transform().localPosition().xy(); }
};

TEST_F(SpringBackTest, ADropNotAcceptedGoesBackAndCountsOnlyIfItMoved) {
  struct Case {
    const char* what;
    bool accepted;
    Vec2 dropAt;
    Vec2 after;
    size_t wrongs;
  };
  const Case cases[] = {
      {"wrong drop springs back", false, {200, 150}, {0, 0}, 1},
      {"accepted drop stays", true, {200, 150}, {200, 150}, 0},
      {"dropped on its start: no wrong drag", false, {0, 0}, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The accepted case leaves the rock at (200, 150), so each case has to put it back at the
    // origin before dragging.
    rock->transform().SetLocalPosition(Vec2{0, 0});
    wrongs.clear();
    spring->accepts = [&](GameObject*) { return c.accepted; };
    DragTo({0, 0}, c.dropAt);
    Drop(c.dropAt);
    qvtest::ExpectNear2(RockAt(), c.after);
    EXPECT_EQ(wrongs.size(), c.wrongs);
    if (c.wrongs) {
      EXPECT_EQ(wrongs.front(), "theRock");
    }
  }
}

TEST_F(SpringBackTest, TheWayBackIsATweenAndARegrabStillBelongsToTheFirstStart) {
  spring->seconds = 0.4f;
  rock->transform().SetLocalPosition(Vec2{0, 0});
  DragTo({0, 0}, {200, 0});
  Drop({200, 0});
  // Half of the 0.4 s tween; the wide bounds below only require the rock to be clearly between
  // both ends, not on a particular easing curve.
  RunFor(0.2f);
  const float midway = RockAt().x;
  EXPECT_GT(midway, 10);
  EXPECT_LT(midway, 190);

  // Caught on its way back and dropped again: it still returns to (0, 0).
  DragTo({midway, 0}, {100, 200});
  Drop({100, 200});
  RunFor(0.5f);
  qvtest::ExpectNear2(RockAt(), {0, 0});
  // Both drops count, the second one too, although its drag began in the middle of the return.
  EXPECT_EQ(wrongs.size(), 2u);

  // Each decoy keeps its own start.
  GameObject* ball = root->Find("theBall");
  // The ball starts at (-300, 0), so a start shared with the rock would send it to (0, 0) instead.
  DragTo({-300, 0}, {-100, -200});
  Drop({-100, -200});
  RunFor(0.5f);
  qvtest::ExpectNear2(ball->transform().localPosition().xy(), {-300, 0});
}

TEST_F(SpringBackTest, AnEndWithoutABeginOrWithoutAnObjectDoesNothing) {
  // A position away from the origin, so that a jump to a default start of (0, 0) would be noticed.
  rock->transform().SetLocalPosition(Vec2{50, 50});
  spring->EndDrag(rock);
  spring->EndDrag(nullptr);
  spring->BeginDrag(nullptr);
  qvtest::ExpectNear2(RockAt(), {50, 50});
  EXPECT_TRUE(wrongs.empty());
}

}  // namespace

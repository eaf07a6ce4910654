// Pairs: cards tapped by the player, judged by the board, with the countdown variant.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "levels/LevelKit.h"
#include "levels/kit/Pairs.h"
#include "tests/unit/KitSceneFixture.h"

namespace {

using R = levelkit::Pairs::Result;

// Six cards, ids 0 1 2 0 1 2; the board is fed by their buttons and its clock by the frame.
class KitPairsLevel : public eng::Component {
  QV_COMPONENT(KitPairsLevel)
 public:
  // Three pairs, matching the six cards of the fixture.
  levelkit::Pairs pairs{3};
  std::vector<R> results;
  int timeOuts = 0;

 protected:
  // Tick contributes 1 on the frame the countdown runs out and 0 otherwise, so the sum counts
  // time-outs and would expose a repeated one.
  void Update() override { timeOuts += pairs.Tick(world().time().deltaTime); }
};

struct PairsTest : qvtest::MainKitScene {
  // Card i pairs with card i + 3: 0 with 3, 1 with 4, 2 with 5.
  static constexpr int kIds[6] = {0, 1, 2, 0, 1, 2};
  KitPairsLevel* level = nullptr;
  eng::Button* cards[6] = {};

  // Builds a new board for each case. A countdown of 0 leaves the clock unset. The click handlers
  // reach the level through the fixture, so they feed the board made last.
  void Layout(float countdown = 0) {
    NewRoot();
    level = root_level_->AddComponent<KitPairsLevel>();
    if (countdown > 0) level->pairs.SetCountdown(countdown);
    for (int i = 0; i < 6; ++i) {
      cards[i] = ButtonAt(("CheckButton_" + std::to_string(i)).c_str(), {-250.0f + 100 * i, 0});
      levelkit::OnClick(
          cards[i], [this, i] { level->results.push_back(level->pairs.Open(i, kIds[i]).result); });
    }
    Frames(1);
  }
  void TapCards(const std::string& order) {
    // Each character is a card index, so "031" taps cards 0, 3 and 1.
    for (char c : order) Tap(cards[c - '0']);
  }
};

TEST_F(PairsTest, TapsAreJudgedAndACardNeverPairsWithItself) {
  struct Case {
    const char* taps;
    std::vector<R> results;
    int found;
  };
  // In "003" the repeated tap is ignored but card 0 stays open, so card 3 still matches. In "0125"
  // cards 0 and 1 miss, and the board then refuses 2 and 5 although they are a pair.
  const Case cases[] = {
      {"031425", {R::Opened, R::Matched, R::Opened, R::Matched, R::Opened, R::AllMatched}, 3},
      {"003", {R::Opened, R::Ignored, R::Matched}, 1},                // the open card again
      {"0303", {R::Opened, R::Matched, R::Ignored, R::Ignored}, 1},   // found cards stay found
      {"0125", {R::Opened, R::Mismatch, R::Ignored, R::Ignored}, 0},  // blocked after a miss
      {"0314250",
       {R::Opened, R::Matched, R::Opened, R::Matched, R::Opened, R::AllMatched, R::Ignored},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps);
    Layout();
    TapCards(c.taps);
    EXPECT_EQ(level->results, c.results);
    EXPECT_EQ(level->pairs.found(), c.found);
  }
}

TEST_F(PairsTest, ResetAfterAMissOpensTheBoardAgain) {
  Layout();
  TapCards("01");
  EXPECT_TRUE(level->pairs.blocked());
  // A missed card stays face up, and the board blocked, until Reset turns the cards back.
  EXPECT_TRUE(level->pairs.faceUp(1));
  level->pairs.Reset();  // the level's board reset after its mismatch delay
  EXPECT_FALSE(level->pairs.faceUp(0));
  // Drops the results of the miss, so only the taps after the reset are compared.
  level->results.clear();
  TapCards("03");
  EXPECT_EQ(level->results, (std::vector<R>{R::Opened, R::Matched}));
}

TEST_F(PairsTest, CountdownStartsAtTheFirstTapAndStopsWithTheLastPair) {
  struct Case {
    const char* taps;
    float waitAfter;
    int timeOuts;
  };
  // Without a tap the 3 second clock never starts, so waiting 5 seconds is harmless. One tap, or
  // only two of the three pairs, lets it run out within 3.2 seconds; the third pair stops it.
  for (Case c : {Case{"", 5, 0}, Case{"0", 3.2f, 1}, Case{"031425", 5, 0}, Case{"0314", 3.2f, 1}}) {
    SCOPED_TRACE(c.taps);
    Layout(3);
    EXPECT_FLOAT_EQ(level->pairs.remaining(), 3);
    TapCards(c.taps);
    Seconds(c.waitAfter);
    EXPECT_EQ(level->timeOuts, c.timeOuts);
    if (c.timeOuts) {
      EXPECT_TRUE(level->pairs.blocked());
      EXPECT_EQ(level->pairs.remaining(), 0);
      // After a time-out a tap is still reported, as exactly one more result, but it opens
      // nothing.
      const size_t before = level->results.size();
      TapCards("2");
      EXPECT_EQ(level->results.back(), R::Ignored);
      EXPECT_EQ(level->results.size(), before + 1);
    }
  }
}

TEST(LevelKitPairs, CardDataAndCountdownText) {
  struct Data {
    const char* text;
    std::optional<std::pair<int, int>> card;
  };
  // Both numbers and a single dot are required: "3.5" gives id 3 and index 5, while a missing
  // side, a sign or a second dot gives no card.
  for (Data d :
       {Data{"3.5", std::pair{3, 5}}, Data{"0.0", std::pair{0, 0}}, Data{"3", {}}, Data{"3.", {}},
        Data{".5", {}}, Data{"a.b", {}}, Data{"3.-1", {}}, Data{"3.5.1", {}}}) {
    SCOPED_TRACE(d.text);
    auto got = levelkit::ParseCardData(d.text);
    // Stops here on a mismatch, so the expected card is never read when it is empty.
    ASSERT_EQ(got.has_value(), d.card.has_value());
    if (got) {
      EXPECT_EQ(std::pair(got->id, got->index), *d.card);
    }
  }
  struct Time {
    float seconds;
    const char* text;
  };
  // Seconds are rounded to the nearest whole, padded to two digits and held at zero: 4.6 gives
  // "05", 4.4 gives "04", -2 gives "00". Larger values keep all their digits, as 125 does.
  for (Time t : {Time{30, "30"}, Time{4.6f, "05"}, Time{4.4f, "04"}, Time{0.4f, "00"},
                 Time{-2, "00"}, Time{125, "125"}}) {
    SCOPED_TRACE(t.seconds);
    EXPECT_EQ(levelkit::FormatCountdown(t.seconds), t.text);
  }
}

}  // namespace

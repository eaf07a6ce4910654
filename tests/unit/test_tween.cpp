/*
 * Checks eases, curves, tweens and sequences against values worked out by hand. The tween and
 * sequence tests build a World, start tweens on its objects, advance time themselves and then read
 * transforms, captured variables or callback counters. Time passes only inside World::Step,
 * whereas From, Complete, Restart and a completing Kill show their value at once, before another
 * frame runs. Where no ease is given the expected numbers follow OutQuad, so half the time means
 * three quarters of the way; tests that want plain proportions set Linear. Handles are queried
 * after tweens end, since a finished, killed or orphaned tween must simply report itself inactive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {
// A binary fraction keeps play-head sums exact.
constexpr float kStep = 0.125f;
// Turns a time span into whole frames: 0.5 s at the default step is 4 calls to Step. The quotient
// is rounded, not cut, so a division landing just under a whole number does not lose a frame. A
// span that is no multiple of the step runs for the nearest whole number of frames, so keep spans
// to eighths of a second.
void RunFor(World& w, float seconds, float step = kStep) {
  int frames = static_cast<int>(std::lround(seconds / step));
  for (int i = 0; i < frames; ++i) w.Step(step);
}
float X(GameObject* g) { return g->transform().localPosition().x; }

// Splits on bare commas, with no support for quoted cells. An empty line gives no cells, and an
// empty last cell is dropped, because getline finds nothing after the final comma: "a,b," yields
// two cells.
std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream ss(line);
  std::string cell;
  while (std::getline(ss, cell, ',')) out.push_back(cell);
  return out;
}

// "quad-in-out" -> InOutQuad, "linear" -> Linear.
bool EaseFromFixtureName(const std::string& name, Ease& out) {
  if (name == "linear") return ParseEase("Linear", out);
  // Only the first dash separates family from kind, so "quad-in-out" gives "quad" and "in-out".
  // ParseEase wants the kind in front and the family capitalised, hence the swap to "InOut" +
  // "Quad".
  size_t dash = name.find('-');
  if (dash == std::string::npos) return false;
  std::string family = name.substr(0, dash), kind = name.substr(dash + 1);
  family[0] = static_cast<char>(std::toupper(family[0]));
  std::string prefix = kind == "in"       ? "In"
                       : kind == "out"    ? "Out"
                       : kind == "in-out" ? "InOut"
                                          : "";
  // An unknown kind leaves the prefix empty and fails here, so a bad column name is reported by
  // the caller instead of being looked up as a bare family name.
  return !prefix.empty() && ParseEase(prefix + family, out);
}

// Runs fn with a temporary log sink and returns the text of the Error messages it logged, in
// order; other levels are ignored. Quiet mode is switched off afterwards whatever it was before,
// so calls must not be nested.
std::vector<std::string> CollectErrors(const std::function<void()>& fn) {
  std::vector<std::string> out;
  // The sink holds a reference to the local vector, so it has to be removed before this function
  // returns. Each message is copied into a string because the view need not outlive the call.
  int sink = Debug::AddSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) out.emplace_back(text);
  });
  Debug::SetQuiet(true);
  fn();
  Debug::SetQuiet(false);
  Debug::RemoveSink(sink);
  return out;
}

// Counts through the enum's values, which works only while the built-in eases are numbered from 0
// without gaps and Custom comes straight after the last of them. The list is built on first use
// and shared by later calls.
const std::vector<Ease>& AllBuiltInEases() {
  static std::vector<Ease> all = [] {
    std::vector<Ease> v;
    for (int i = 0; i < static_cast<int>(Ease::Custom); ++i) v.push_back(static_cast<Ease>(i));
    return v;
  }();
  return all;
}
}  // namespace

// Compares each ease with a CSV table whose first column is t and whose other columns are named
// after eases. The first column has no ease, so eases[i] belongs to header[i + 1] and cells[i +
// 1].
TEST(EaseTest, MatchesReferenceTable) {
  std::ifstream in(std::string(QV_FIXTURES_DIR) + "/eases.csv");
  ASSERT_TRUE(in) << "eases.csv missing";
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  std::vector<std::string> header = SplitCsvLine(line);
  ASSERT_EQ(header[0], "t");
  std::vector<Ease> eases;
  for (size_t i = 1; i < header.size(); ++i) {
    Ease e{};
    ASSERT_TRUE(EaseFromFixtureName(header[i], e)) << header[i];
    eases.push_back(e);
  }
  // 28 is 9 families times 3 forms, plus linear. A new column in the table needs this number
  // changed.
  EXPECT_EQ(eases.size(), 28u);  // every family but Elastic, in three forms, plus linear
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> cells = SplitCsvLine(line);
    // Must stop the test on a mismatch, as the loop below indexes cells by the header's width.
    ASSERT_EQ(cells.size(), header.size());
    float t = std::stof(cells[0]);
    for (size_t i = 0; i < eases.size(); ++i)
      EXPECT_NEAR(Evaluate(eases[i], t), std::stod(cells[i + 1]), 1e-5)
          << header[i + 1] << " at t=" << t;
    ++rows;
  }
  // Without a row count, a table cut short or holding only its header would pass with little or
  // nothing compared.
  EXPECT_EQ(rows, 21);
}

TEST(EaseTest, EndsAreExactAndOutMirrorsIn) {
  for (Ease e : AllBuiltInEases()) {
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_EQ(Evaluate(e, 0), 0.0f);
    EXPECT_EQ(Evaluate(e, 1), 1.0f);
  }
  // Out(t) = 1 - In(1 - t) and InOut is point-symmetric about the middle, in every family;
  // this checks Elastic, which the reference table leaves out.
  for (int f = static_cast<int>(Ease::InQuad); f < static_cast<int>(Ease::Custom); f += 3) {
    // Stepping by 3 relies on the enum listing each family as In, Out, InOut, starting at InQuad.
    // An ease inserted out of that order would pair the wrong curves. For Quad at t = 0.25, Out
    // gives 0.4375 and 1 - In(0.75) = 1 - 0.5625 gives the same.
    Ease easeIn = static_cast<Ease>(f), easeOut = static_cast<Ease>(f + 1),
         easeInOut = static_cast<Ease>(f + 2);
    SCOPED_TRACE(std::string(EaseName(easeIn)));
    for (float t = 0.05f; t < 1; t += 0.05f) {
      EXPECT_NEAR(Evaluate(easeOut, t), 1 - Evaluate(easeIn, 1 - t), 1e-5) << t;
      EXPECT_NEAR(Evaluate(easeInOut, t), 1 - Evaluate(easeInOut, 1 - t), 1e-5) << t;
    }
  }
  // Elastic rings past its target; a larger amplitude rings further.
  float peak = 0, peakWide = 0;
  for (float t = 0; t <= 1; t += 0.01f) {
    // The maximum is sampled over the whole curve because the overshoot lies between the ends,
    // where the curve is exactly 0 and 1. The optional third argument of Evaluate is the amplitude
    // here, and the overshoot for Back below.
    peak = std::max(peak, Evaluate(Ease::OutElastic, t));
    peakWide = std::max(peakWide, Evaluate(Ease::OutElastic, t, 2));
  }
  EXPECT_GT(peak, 1.2f);
  EXPECT_GT(peakWide, peak);
  // Back's overshoot parameter deepens the dip.
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f, 3), Evaluate(Ease::InBack, 0.3f));
}

TEST(EaseTest, CustomCurves) {
  AnimationCurve linear({{0, 0}, {0.5f, 1}, {1, 0}}, AnimationCurve::Interp::Linear);
  // 0.25 is halfway between the keys at 0 and 0.5, so the value is halfway between 0 and 1. At
  // 0.75 the second segment falls from 1 to 0 and gives 0.5 again.
  EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(linear.Evaluate(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);  // held outside the keys
  EXPECT_FLOAT_EQ(linear.Evaluate(2), 0);

  // Automatic slopes: a smooth hump through the keys, flat at its top.
  AnimationCurve bump({{1, 0}, {0, 0}, {0.5f, 1}});  // keys are sorted by time
  EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1);
  EXPECT_NEAR(bump.Evaluate(0.25f), bump.Evaluate(0.75f), 1e-6);
  EXPECT_GT(bump.Evaluate(0.25f), 0.5f);  // rounder than the straight line
  EXPECT_LT(bump.Evaluate(0.45f), 1);

  // Given slopes: flat ends make the smooth step 3u^2 - 2u^3.
  Keyframe a{0, 0}, b{1, 1};
  // Only the two slopes facing the segment are set: the one leaving a and the one arriving at b.
  // The outer slopes play no part between the keys.
  a.outTangent = 0;
  b.inTangent = 0;
  AnimationCurve step({a, b});
  // 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(step.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(step.Evaluate(0.5f), 0.5f);

  // As a tween's ease, a bump rises and falls back to where it started.
  World w;
  GameObject* box = w.CreateObject("Box");
  // The curve's value is the fraction of the way from 1 to 1.3. At half time it is 1, so the scale
  // is 1.3; at the end it is 0, so the box finishes at its start scale and not at the tween's
  // target.
  Tweens::Scale(box, 1.3f, 0.5f).SetEase(bump);
  RunFor(w, 0.25f);
  EXPECT_NEAR(box->transform().localScale().x, 1.3f, 1e-5);
  RunFor(w, 0.25f);
  EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.0f);
}

TEST(TweenTest, MoveReachesTargetWithDefaultOutQuad) {
  World w;
  GameObject* go = w.CreateObject("Ball");
  int updates = 0, completes = 0;
  Tween t = Tweens::LocalMove(go, {100, 0, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completes;
  });
  EXPECT_TRUE(t.IsPlaying());
  RunFor(w, 0.5f);
  // 1 - (1 - 0.5)^2 = 0.75 of the way to 100.
  EXPECT_FLOAT_EQ(X(go), 75);  // OutQuad at half time
  RunFor(w, 0.5f);
  EXPECT_EQ(X(go), 100);
  // One second is 8 frames of 0.125 s, so the frame that completes the tween also reports an
  // update.
  EXPECT_EQ(updates, 8);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
  // Runs on past the end to show that completion is reported once and that the finished tween has
  // left the manager.
  RunFor(w, 0.5f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(w.Get<TweenManager>().count(), 0u);
}

// Runs the same check for each factory function: start a one-second tween, see that the property
// has changed halfway, then compare the final values. A new kind of tween needs only another row
// with a starter, a reader and the expected numbers.
TEST(TweenTest, EachKindDrivesItsProperty) {
  struct Case {
    const char* name;
    std::function<Tween(GameObject*)> start;
    std::function<std::vector<float>(GameObject*)> read;
    std::vector<float> expected;
  };
  // Reads world x and y only, so the expected lists of the world moves have two entries. The
  // reader and the expected list must agree in length, which is asserted before they are compared.
  auto pos = [](GameObject* g) {
    Vec3 p = g->transform().position();
    return std::vector<float>{p.x, p.y};
  };
  auto local = [](GameObject* g) {
    Vec3 p = g->transform().localPosition();
    return std::vector<float>{p.x, p.y, p.z};
  };
  // The parent is moved, scaled and turned so that world and local values differ.
  std::vector<Case> cases = {
      {"Move",
       [](GameObject* g) {
         return Tweens::Move(g, {3, 4, 0}, 1);
       },
       pos,
       {3, 4}},
      {"MoveX", [](GameObject* g) { return Tweens::MoveX(g, 3, 1); }, pos, {3, 1}},
      {"MoveY", [](GameObject* g) { return Tweens::MoveY(g, 4, 1); }, pos, {1, 4}},
      {"LocalMove",
       [](GameObject* g) {
         return Tweens::LocalMove(g, {10, 20, 5}, 1);
       },
       local,
       {10, 20, 5}},
      {"LocalMoveX", [](GameObject* g) { return Tweens::LocalMoveX(g, 10, 1); }, local, {10, 0, 0}},
      {"LocalMoveY", [](GameObject* g) { return Tweens::LocalMoveY(g, 20, 1); }, local, {0, 20, 0}},
      {"AnchorPos",
       [](GameObject* g) {
         return Tweens::AnchorPos(g, {30, 40}, 1);
       },
       local,
       {30, 40, 0}},
      {"AnchorPosY",
       [](GameObject* g) { return Tweens::AnchorPosY(g, -124, 1); },
       local,
       {0, -124, 0}},
      {"Scale",
       [](GameObject* g) { return Tweens::Scale(g, 1.4f, 1); },
       [](GameObject* g) {
         Vec3 s = g->transform().localScale();
         return std::vector<float>{s.x, s.y, s.z};
       },
       {1.4f, 1.4f, 1.4f}},
      {"ScaleVec",
       [](GameObject* g) {
         return Tweens::Scale(g, Vec3{1, 2, 3}, 1);
       },
       [](GameObject* g) {
         Vec3 s = g->transform().localScale();
         return std::vector<float>{s.x, s.y, s.z};
       },
       {1, 2, 3}},
      {"Rotate",
       [](GameObject* g) { return Tweens::Rotate(g, 90, 1); },
       [](GameObject* g) {
         // The world angle ends at 90. The parent is already turned by 30, so the child's own
         // angle must end at 90 - 30 = 60.
         return std::vector<float>{g->transform().worldRotationZ(),
                                   g->transform().localEulerAngles().z};
       },
       {90, 60}},
      {"LocalRotate",
       [](GameObject* g) { return Tweens::LocalRotate(g, 45, 1); },
       [](GameObject* g) { return std::vector<float>{g->transform().localEulerAngles().z}; },
       {45}},
      {"Size",
       [](GameObject* g) {
         return Tweens::Size(g, {200, 50}, 1);
       },
       [](GameObject* g) {
         Vec2 s = g->transform().sizeDelta();
         return std::vector<float>{s.x, s.y};
       },
       {200, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject* parent = w.CreateObject("Parent");
    // The child sits at its parent's origin, so its world position starts at (1, 1). That is why
    // MoveX ends at {3, 1} and MoveY at {1, 4}: the axis not being tweened keeps its 1.
    parent->transform().SetLocalPosition(Vec3{1, 1, 0});
    parent->transform().SetLocalScale(2);
    parent->transform().SetLocalRotationZ(30);
    GameObject* go = w.CreateObject("Child", parent);
    std::vector<float> before = c.read(go);
    c.start(go);
    RunFor(w, 0.5f);
    // A tween that did nothing until its last frame would still pass the final comparison; this
    // catches it.
    EXPECT_NE(c.read(go), before);
    // Brings the total to 1.25 s for a 1 s tween, so the values must also hold after the end.
    RunFor(w, 0.75f);
    std::vector<float> got = c.read(go);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4) << i;
  }
}

TEST(TweenTest, LoopTypes) {
  struct Case {
    LoopType type;
    int loops;
    float at1_25;  // value a quarter into the second loop
    float end;
  };
  // Each loop lasts 1 s and covers 10 units. At 1.25 s a yoyo is a quarter of the way back, at
  // 7.5; a restart is a quarter of the way out again, at 2.5; an incremental loop carries on from
  // 10, at 12.5. A yoyo ends at 10 after an odd number of loops and at 0 after an even number, and
  // three incremental loops end at 30.
  const Case cases[] = {
      {LoopType::Yoyo, 1, 10, 10},           {LoopType::Yoyo, 2, 7.5f, 0},
      {LoopType::Yoyo, 3, 7.5f, 10},         {LoopType::Yoyo, 4, 7.5f, 0},
      {LoopType::Restart, 2, 2.5f, 10},      {LoopType::Restart, 3, 2.5f, 10},
      {LoopType::Incremental, 3, 12.5f, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << int(c.type) << " loops " << c.loops);
    World w;
    GameObject* go = w.CreateObject("G");
    int steps = 0, completes = 0;
    Tweens::LocalMoveX(go, 10, 1)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    RunFor(w, 1.25f);
    EXPECT_FLOAT_EQ(X(go), c.at1_25);
    // A yoyo of one loop is already over at this point and stays at 10, so it has no way back to
    // check.
    if (c.type == LoopType::Yoyo && c.loops > 1) {
      RunFor(w, 0.25f);
      EXPECT_FLOAT_EQ(X(go), 5);  // on its way back
    }
    // Longer than what is left in every case, so the counters below are read after the tween has
    // ended. The step callback counts the last loop too, which makes steps equal to loops.
    RunFor(w, c.loops + 1.0f);
    EXPECT_FLOAT_EQ(X(go), c.end);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
  }
}

TEST(TweenTest, EndlessYoyoUntilKilled) {
  World w;
  GameObject* box = w.CreateObject("Box");
  box->transform().SetLocalScale(1.25f);
  Tween t = Tweens::Scale(box, 1.4f, 0.25f).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
  // -1 stands for a length without end, matching the -1 passed as the loop count.
  EXPECT_EQ(t.Duration(), -1);
  float lo = 10, hi = 0;
  // 200 frames are about 3.3 s, or some 13 loops of 0.25 s, so both turning points are passed many
  // times. The extremes start out of range so that the first sample replaces them.
  for (int i = 0; i < 200; ++i) {
    w.Step(1.0f / 60);
    float s = box->transform().localScale().x;
    lo = std::min(lo, s);
    hi = std::max(hi, s);
  }
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_NEAR(lo, 1.25f, 0.01f);
  EXPECT_NEAR(hi, 1.4f, 0.01f);
  EXPECT_EQ(Tweens::KillTweensOf(box), 1);
  // The kill leaves the scale wherever the yoyo had got to. Setting it by hand and running on
  // shows that nothing writes to it any more.
  box->transform().SetLocalScale(1.25f);
  RunFor(w, 1);
  EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.25f);
  EXPECT_FALSE(t.IsActive());
}

TEST(TweenTest, DelayWaitsAndStartValueIsReadWhenItEnds) {
  World w;
  GameObject* go = w.CreateObject("Sun");
  int starts = 0;
  Tween t =
      Tweens::LocalMoveX(go, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
  RunFor(w, 0.25f);
  EXPECT_EQ(X(go), 0);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(t.Elapsed(), 0);
  go->transform().SetLocalPosition(Vec3{6, 0, 0});  // moved during the delay
  RunFor(w, 0.25f);
  // The two quarter seconds use up the delay exactly, so the tween starts in this frame with no
  // time left over and still shows its start value, 6.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(X(go), 6);
  RunFor(w, 0.5f);
  EXPECT_FLOAT_EQ(X(go), 8);  // halfway from 6, not from 0
  RunFor(w, 0.5f);
  EXPECT_EQ(X(go), 10);
  EXPECT_EQ(starts, 1);
}

// Runs a scaled and an unscaled tween side by side on one object. They drive different axes, so
// neither overwrites the other's result.
TEST(TweenTest, TimeScaleZeroStopsScaledTweensOnly) {
  World w;
  GameObject* go = w.CreateObject("G");
  Tween scaled = Tweens::LocalMoveX(go, 10, 0.5f);
  Tween real = Tweens::LocalMoveY(go, 10, 0.5f).SetUpdate(true);
  w.SetTimeScale(0);
  RunFor(w, 1);
  EXPECT_EQ(X(go), 0);
  EXPECT_TRUE(scaled.IsPlaying());
  EXPECT_EQ(go->transform().localPosition().y, 10);
  EXPECT_FALSE(real.IsActive());
  w.SetTimeScale(2);  // game time runs double
  // 0.25 s of real time at double speed is 0.5 s of game time, the scaled tween's whole length. It
  // also shows that none of the stopped second was saved up or lost.
  RunFor(w, 0.25f);
  EXPECT_EQ(X(go), 10);
}

TEST(TweenTest, DiesWithItsTargetWithoutCallbacks) {
  World w;
  GameObject* level = w.CreateObject("Level");
  GameObject* hand = w.CreateObject("Hand", level);
  int updates = 0, completes = 0, kills = 0;
  // Attaches the same three counters to any tween, so the totals cover both tweens of this test.
  // The handle is passed by value, yet the callbacks reach the tween it refers to.
  auto count = [&](Tween t) {
    t.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    return t;
  };
  Tween move = count(Tweens::LocalMoveX(hand, 10, 1));
  // A generic tween owned by the level: its setter must not run once the level is gone.
  float fill = 0;
  int sets = 0;
  Tween fillT = count(Tweens::Fill(
      level, [&] { return fill; },
      [&](float v) {
        fill = v;
        ++sets;
      },
      1, 1));
  RunFor(w, 0.25f);
  w.Destroy(level);  // takes the hand with it at the end of the frame
  w.Step(kStep);
  // Taken after the Step, because Destroy only takes effect at the end of the frame and the tweens
  // may still update once before that.
  int updatesThen = updates, setsThen = sets;
  // Both tweens had well under a second to go, so a survivor would have updated and completed
  // within these 2 s.
  RunFor(w, 2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fillT.IsActive());
  EXPECT_EQ(completes, 0);
  // Losing the target is not a kill: OnKill belongs to tweens ended by a call, and cleanup placed
  // there does not run in this case.
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(updates, updatesThen);
  EXPECT_EQ(sets, setsThen);
  EXPECT_EQ(w.Get<TweenManager>().count(), 0u);
  move.Kill(true);  // harmless on a dead tween
  move.Complete();
}

TEST(TweenTest, TargetDestroyedInsideItsOwnCallback) {
  World w;
  GameObject* go = w.CreateObject("G");
  int completes = 0, kills = 0;
  // The tween lasts two frames and its target goes in the first update, in the middle of the
  // manager's pass. It has to end right there: another update would call DestroyImmediate with a
  // pointer to an object that no longer exists.
  Tweens::LocalMoveX(go, 10, 0.25f)
      .OnUpdate([&] { w.DestroyImmediate(go); })
      .OnComplete([&] { ++completes; })
      .OnKill([&] { ++kills; });
  RunFor(w, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(w.Get<TweenManager>().count(), 0u);
}

// A plain kill freezes the value and runs OnKill alone. A completing kill first jumps to the end
// value and runs OnComplete, then OnKill as well.
TEST(TweenTest, KillWithAndWithoutCompleting) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    World w;
    GameObject* go = w.CreateObject("G");
    int completes = 0, kills = 0;
    Tween t =
        Tweens::LocalMoveX(go, 10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // Waiting in its delay: completing still reads the start and lands on the end.
    Tween delayed = Tweens::LocalMoveY(go, 5, 1).SetDelay(3);
    RunFor(w, 0.5f);
    float x = X(go);
    t.Kill(complete);
    delayed.Kill(complete);
    EXPECT_FALSE(t.IsActive());
    // With t killed at half time and the other tween's delay of 3 s longer than the whole test, a
    // value can change here only if a kill failed to take hold.
    RunFor(w, 1);
    EXPECT_EQ(X(go), complete ? 10 : x);
    EXPECT_EQ(go->transform().localPosition().y, complete ? 5 : 0);
    EXPECT_EQ(completes, complete ? 1 : 0);
    EXPECT_EQ(kills, 1);
    t.Kill(true);  // a second kill does nothing
    EXPECT_EQ(kills, 1);
  }
}

TEST(TweenTest, KillTweensOfTouchesOnlyThatTarget) {
  World w;
  GameObject* a = w.CreateObject("A");
  GameObject* b = w.CreateObject("B");
  Tween a1 = Tweens::LocalMoveX(a, 10, 1);
  Tween a2 = Tweens::Scale(a, 2, 1);
  Tween b1 = Tweens::LocalMoveX(b, 10, 1);
  RunFor(w, 0.25f);
  EXPECT_TRUE(Tweens::IsTweening(a));
  // The result is the number of tweens ended, here the move and the scale. The second argument
  // completes them, so both properties stand at their end values without another frame.
  EXPECT_EQ(Tweens::KillTweensOf(a, true), 2);
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_FALSE(a1.IsActive() || a2.IsActive());
  EXPECT_EQ(X(a), 10);
  EXPECT_EQ(a->transform().localScale().x, 2);
  EXPECT_TRUE(b1.IsPlaying());
  RunFor(w, 1);
  EXPECT_EQ(X(b), 10);
  EXPECT_EQ(Tweens::KillTweensOf(a), 0);
}

TEST(TweenTest, FromAndRelative) {
  World w;
  GameObject* go = w.CreateObject("G");
  go->transform().SetLocalPosition(Vec3{2, 0, 0});
  // From a value to the current one; the value is shown at once.
  Tweens::LocalMoveX(go, 0, 1).SetEase(Ease::Linear).From(-8);
  // With a value given to From, the 0 passed as the end plays no part: the tween runs from -8 to
  // the position held at the call, 2. Half time is -8 + 10 * 0.5 = -3.
  EXPECT_EQ(X(go), -8);
  RunFor(w, 0.5f);
  EXPECT_FLOAT_EQ(X(go), -3);
  RunFor(w, 0.5f);
  EXPECT_EQ(X(go), 2);

  // Without an argument the end value becomes the start: the appear animation.
  GameObject* panel = w.CreateObject("Panel");
  Tweens::Scale(panel, 0, 0.5f).SetEase(Ease::OutBack).SetUpdate(true).From();
  EXPECT_EQ(panel->transform().localScale(), Vec3(0, 0, 0));
  RunFor(w, 0.5f);
  // From() has swapped the ends, so the 0 became the start and the scale of 1 held before the call
  // became the target. OutBack passes 1 on the way but must land on it exactly.
  EXPECT_EQ(panel->transform().localScale(), Vec3(1, 1, 1));
  // A float From on a vector tween fills every axis.
  Tweens::LocalMove(panel, {5, 5, 0}, 0.5f).From(1.0f);
  EXPECT_EQ(panel->transform().localPosition(), Vec3(1, 1, 1));
  RunFor(w, 0.5f);

  // Relative: by an offset from where it is when it starts.
  Tweens::LocalMoveX(go, 5, 1).SetRelative();
  RunFor(w, 1);
  // 2 + 5 = 7: the offset is added to the current position.
  EXPECT_EQ(X(go), 7);
  Tweens::LocalMoveX(go, 3, 1).SetRelative().From();  // from 10 back to 7
  EXPECT_EQ(X(go), 10);
  RunFor(w, 1);
  EXPECT_EQ(X(go), 7);

  // A From of the wrong type is refused with an error and the tween plays on normally.
  std::vector<std::string> errors =
      CollectErrors([&] { Tweens::LocalMoveX(go, 1, 0.5f).From(Color::White()); });
  // Has to stop the test if no message came, since errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("From"), std::string::npos);
  // The refused From must not have moved the object. The tween itself survives and goes from 7 to
  // 1 as if From had not been called.
  EXPECT_EQ(X(go), 7);
  RunFor(w, 0.5f);
  EXPECT_EQ(X(go), 1);
}

TEST(TweenTest, RotationTakesTheShortWayUnlessAskedNotTo) {
  struct Case {
    float from, to;
    RotateMode mode;
    float half, end;
  };
  // Fast picks the smaller turn: 270 to 0 goes up by 90 through 315, and 10 to 350 goes down by 20
  // through 0. FastBeyond360 takes the numbers literally, so 0 to 720 is two full turns and 0 to
  // 270 passes 135 where the short way would go backwards.
  const Case cases[] = {
      {270, 0, RotateMode::Fast, 315, 0},
      {10, 350, RotateMode::Fast, 0, 350},
      {0, 720, RotateMode::FastBeyond360, 360, 720},
      {0, 270, RotateMode::FastBeyond360, 135, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    World w;
    GameObject* pipe = w.CreateObject("Pipe");
    pipe->transform().SetLocalRotationZ(c.from);
    Tweens::LocalRotate(pipe, c.to, 0.5f, c.mode).SetEase(Ease::Linear);
    RunFor(w, 0.25f);
    EXPECT_NEAR(pipe->transform().localEulerAngles().z, c.half, 1e-3);
    RunFor(w, 0.25f);
    // Compared exactly, because the angle must end as the number asked for: 350 and not -10, 0 and
    // not 360, 720 and not 0.
    EXPECT_EQ(pipe->transform().localEulerAngles().z, c.end);
  }
}

// Follows a punch through its whole swing. Elasticity 1 lets it swing beyond the start to the far
// side, while 0 keeps it on the side of the punch; both must return to the start exactly.
TEST(TweenTest, PunchSwingsAndComesBack) {
  struct Case {
    float elasticity;
    bool goesPastStart;
  };
  for (Case c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.elasticity);
    World w;
    GameObject* go = w.CreateObject("Chest");
    go->transform().SetLocalPosition(Vec3{5, 5, 0});
    int completes = 0;
    Tweens::PunchPosition(go, {30, 30, 0}, 0.4f, 10, c.elasticity).SetLoops(2).OnComplete([&] {
      ++completes;
    });
    float hi = -1e9f, lo = 1e9f;
    // 48 frames at 60 per second are 0.8 s, exactly two loops of 0.4 s. The completion count below
    // therefore also checks that the last frame is not missed.
    for (int i = 0; i < 48; ++i) {
      w.Step(1.0f / 60);
      Vec3 p = go->transform().localPosition();
      EXPECT_FLOAT_EQ(p.x - 5, p.y - 5);  // along the punch
      hi = std::max(hi, p.x);
      lo = std::min(lo, p.x);
    }
    // The swing must use more than two thirds of the punch of 30 but never exceed it.
    EXPECT_GT(hi, 5 + 20);
    EXPECT_LE(hi, 5 + 30);
    if (c.goesPastStart)
      EXPECT_LT(lo, 5 - 5);
    else
      EXPECT_GE(lo, 5 - 1e-4);
    EXPECT_EQ(go->transform().localPosition(), Vec3(5, 5, 0));
    EXPECT_EQ(completes, 1);
  }
  // Rotation and scale punches end where they began too.
  World w;
  GameObject* tree = w.CreateObject("Tree");
  Tweens::PunchRotation(tree, 20, 0.3f);
  Tweens::PunchScale(tree, {0.2f, 0.2f, 0}, 0.3f);
  float maxAngle = 0;
  // Half a second, well past the 0.3 s of both punches, so the values read afterwards are the
  // resting ones.
  for (int i = 0; i < 30; ++i) {
    w.Step(1.0f / 60);
    maxAngle = std::max(maxAngle, std::fabs(tree->transform().localEulerAngles().z));
  }
  EXPECT_GT(maxAngle, 10);
  EXPECT_EQ(tree->transform().localEulerAngles().z, 0);
  EXPECT_EQ(tree->transform().localScale(), Vec3(1, 1, 1));
}

TEST(TweenTest, ShakeIsSeededBoundedAndEndsAtStart) {
  // Records a camera's path in a fresh World, so that the seed and the randomness are all that
  // differs between runs. The seed is set before the shake is created.
  auto path = [](uint64_t seed, float randomness) {
    World w;
    w.Get<TweenManager>().SetRandomSeed(seed);
    GameObject* cam = w.CreateObject("Main Camera");
    cam->transform().SetLocalPosition(Vec3{0, 0, -10});
    Tweens::ShakePosition(cam, 0.5f, 0.3f, 10, randomness);
    std::vector<Vec3> out;
    // 30 frames make up the full 0.5 s, so the last sample is the resting position.
    for (int i = 0; i < 30; ++i) {
      w.Step(1.0f / 60);
      out.push_back(cam->transform().localPosition());
    }
    return out;
  };
  std::vector<Vec3> a = path(7, 90), b = path(7, 90), c = path(8, 90);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  float moved = 0;
  // Leaves out the last sample, which must equal the start and is checked on its own. The other
  // samples keep z at -10 and stay within the strength of 0.3 on each axis, with a little room for
  // rounding.
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    EXPECT_EQ(a[i].z, -10);
    EXPECT_LE(std::fabs(a[i].x), 0.3f + 1e-5f);
    EXPECT_LE(std::fabs(a[i].y), 0.3f + 1e-5f);
    moved = std::max(moved, a[i].xy().Length());
  }
  EXPECT_GT(moved, 0.1f);
  EXPECT_EQ(a.back(), Vec3(0, 0, -10));

  // Randomness 0 shakes back and forth along one line.
  std::vector<Vec3> line = path(3, 0);
  // The offset in the third frame gives the direction of the line. The cross product with every
  // other offset must then be about zero, whichever side of the centre it lies on.
  Vec2 dir = line[2].xy().Normalized();
  for (const Vec3& p : line) EXPECT_NEAR(dir.x * p.y - dir.y * p.x, 0, 1e-4);

  World w;
  GameObject* g = w.CreateObject("G");
  Tweens::ShakeRotation(g, 0.3f, 15);
  float maxAngle = 0;
  // 18 frames are the shake's whole 0.3 s, so the angle is back at 0 after the loop. The position
  // is checked in each frame because a rotation shake must leave it alone.
  for (int i = 0; i < 18; ++i) {
    w.Step(1.0f / 60);
    EXPECT_EQ(g->transform().localPosition(), Vec3(0, 0, 0));
    maxAngle = std::max(maxAngle, std::fabs(g->transform().localEulerAngles().z));
  }
  EXPECT_GT(maxAngle, 1);
  EXPECT_LE(maxAngle, 15 + 1e-4f);
  EXPECT_EQ(g->transform().localEulerAngles().z, 0);
}

TEST(TweenTest, PauseCompleteAndRestart) {
  World w;
  GameObject* go = w.CreateObject("G");
  int completes = 0;
  Tween t = Tweens::LocalMoveX(go, 10, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
    ++completes;
  });
  RunFor(w, 0.25f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  // A full second while paused would be enough to finish the tween. The value stays at 2.5, and
  // after Play it goes on from there to 5.
  RunFor(w, 1);
  EXPECT_FLOAT_EQ(X(go), 2.5f);
  t.Play();
  RunFor(w, 0.25f);
  EXPECT_FLOAT_EQ(X(go), 5);
  t.Complete();
  EXPECT_EQ(X(go), 10);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());  // auto-kill off: kept at its end
  RunFor(w, 0.5f);
  EXPECT_EQ(completes, 1);
  // Puts the object back at its start at once and makes the tween able to complete again, hence
  // the second completion a second later.
  t.Restart();
  EXPECT_EQ(X(go), 0);
  RunFor(w, 0.5f);
  EXPECT_FLOAT_EQ(X(go), 5);
  RunFor(w, 0.5f);
  EXPECT_EQ(completes, 2);
  // With auto-kill off, finishing does not release the tween, so it takes an explicit kill.
  t.Kill();
  EXPECT_FALSE(t.IsActive());

  // Complete on an endless yoyo ends the current loop forwards, then the tween goes.
  Tween endless = Tweens::LocalMoveY(go, 4, 0.5f).SetLoops(-1, LoopType::Yoyo);
  // At 0.75 s the second loop is half done and heading back towards 0. Landing on 4 shows that
  // Complete goes to the forward end and not to where this loop was going.
  RunFor(w, 0.75f);
  endless.Complete();
  EXPECT_EQ(go->transform().localPosition().y, 4);
  EXPECT_FALSE(endless.IsActive());
}

TEST(TweenTest, ValueAndUiHelpers) {
  World w;
  GameObject* panel = w.CreateObject("Panel");
  std::vector<float> seen;
  // The setter first runs in the first frame, with a value already past 20. Under OutQuad that is
  // 20 + 40 * 0.234375 = 29.375, which is why the front of the list is greater than 20.
  Tweens::Value(panel, 20, 60, 1, [&](float v) { seen.push_back(v); });
  Color tint{0.2f, 0.4f, 0.6f, 1};
  Tweens::Alpha(
      panel, [&] { return tint; }, [&](Color c) { tint = c; }, 0, 0.5f);
  Color colour = Color::White();
  Tweens::ColorTo(
      panel, [&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 0, 0, 0.5f}, 1)
      .SetEase(Ease::Linear);
  Vec2 v2{0, 0};
  Tweens::To<Vec2>(
      panel, [&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{4, 8}, 1);
  RunFor(w, 0.5f);
  EXPECT_EQ(tint.a, 0);
  EXPECT_EQ(tint.r, 0.2f);  // only the alpha moves
  // Green goes from 1 to 0 and alpha from 1 to 0.5, so half time gives 0.5 and 0.75.
  EXPECT_FLOAT_EQ(colour.g, 0.5f);
  EXPECT_FLOAT_EQ(colour.a, 0.75f);
  RunFor(w, 0.5f);
  ASSERT_FALSE(seen.empty());
  EXPECT_GT(seen.front(), 20);
  EXPECT_EQ(seen.back(), 60);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(colour, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(v2, (Vec2{4, 8}));
}

TEST(SequenceTest, AppendJoinInsertIntervalAndCallback) {
  World w;
  GameObject* level = w.CreateObject("Level");
  GameObject* a = w.CreateObject("A", level);
  GameObject* b = w.CreateObject("B", level);
  std::vector<std::string> log;
  // Keeps the mid-tween numbers below proportional to time.
  auto linear = [](Tween t) { return t.SetEase(Ease::Linear); };
  Sequence s = Tweens::MakeSequence(level);
  s.Append(linear(Tweens::LocalMoveX(a, 10, 1)))               // 0 .. 1
      .Join(linear(Tweens::Scale(a, 2, 0.5f)))                 // 0 .. 0.5
      .AppendInterval(0.5f)                                    // 1 .. 1.5
      .AppendCallback([&] { log.push_back("cb"); })            // 1.5
      .Append(linear(Tweens::LocalMoveX(a, 0, 1)))             // 1.5 .. 2.5, from 10
      .Insert(0.25f, linear(Tweens::LocalMoveY(b, 5, 0.5f)));  // 0.25 .. 0.75
  s.OnComplete([&] { log.push_back("done"); });
  // 1 + 0.5 + 1. The joined and the inserted tween lie within that span and do not lengthen it.
  EXPECT_EQ(s.Duration(), 2.5f);
  EXPECT_EQ(w.Get<TweenManager>().count(), 1u);  // the items belong to the sequence
  RunFor(w, 0.5f);
  EXPECT_FLOAT_EQ(X(a), 5);
  EXPECT_EQ(a->transform().localScale().x, 2);
  // The inserted tween began at 0.25 s, so at 0.5 s it has run half of its 0.5 s and stands at
  // 2.5.
  EXPECT_FLOAT_EQ(b->transform().localPosition().y, 2.5f);
  RunFor(w, 0.75f);
  EXPECT_EQ(X(a), 10);
  EXPECT_EQ(b->transform().localPosition().y, 5);
  EXPECT_TRUE(log.empty());
  // Brings the time to exactly 1.5 s. A callback runs in the frame that reaches its time, not in
  // the one after.
  RunFor(w, 0.25f);
  EXPECT_EQ(log, std::vector<std::string>{"cb"});
  RunFor(w, 0.5f);
  EXPECT_FLOAT_EQ(X(a), 5);
  RunFor(w, 0.5f);
  EXPECT_EQ(X(a), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"cb", "done"}));
  EXPECT_FALSE(s.IsActive());
}

// One pass takes 1 s: x moves in the first half, the callback sits at 0.5 s and y moves in the
// second half.
TEST(SequenceTest, LoopsReplayTheTimeline) {
  for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
    SCOPED_TRACE(int(type));
    World w;
    GameObject* a = w.CreateObject("A");
    int calls = 0, starts = 0;
    Sequence s = Tweens::MakeSequence(a);
    s.Append(Tweens::LocalMoveX(a, 10, 0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; }))
        .AppendCallback([&] { ++calls; })
        .Append(Tweens::LocalMoveY(a, 4, 0.5f).SetEase(Ease::Linear));
    s.SetLoops(3, type);
    // A restart is 0.25 s into the timeline, so x is 5 and y is back at 0. A yoyo runs backwards
    // from the end and stands at 0.75 s, so x is still 10 and y is halfway at 2.
    RunFor(w, 1.25f);  // a quarter into the second loop
    if (type == LoopType::Restart) {
      EXPECT_FLOAT_EQ(X(a), 5);
      EXPECT_EQ(a->transform().localPosition().y, 0);
    } else {
      EXPECT_EQ(X(a), 10);
      EXPECT_FLOAT_EQ(a->transform().localPosition().y, 2);
    }
    RunFor(w, 2);
    // The third loop runs forwards for both types, so both finish with x and y at their ends.
    EXPECT_EQ(X(a), 10);
    EXPECT_EQ(a->transform().localPosition().y, 4);
    // Callbacks run going forwards: every loop of a restart, every other of a yoyo.
    EXPECT_EQ(calls, type == LoopType::Restart ? 3 : 2);
    // OnStart of a tween inside the sequence runs once in all, not once per loop.
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(s.IsActive());
  }
}

TEST(SequenceTest, DiesWithItsOwnerAndRefusesLateItems) {
  World w;
  GameObject* level = w.CreateObject("Level");
  GameObject* other = w.CreateObject("Other");
  int calls = 0;
  Sequence s = Tweens::MakeSequence(level);
  // The inner tween moves an object outside the level, which separates the sequence's owner from
  // the target of its item.
  Tween inner = Tweens::LocalMoveX(other, 10, 1).OnComplete([&] { ++calls; });
  s.Append(inner).AppendCallback([&] { ++calls; });
  RunFor(w, 0.25f);
  // Items cannot be added once the timeline plays, nor can a tween join two sequences.
  Tween late = Tweens::LocalMoveY(other, 3, 1);
  Sequence s2 = Tweens::MakeSequence();
  std::vector<std::string> errors = CollectErrors([&] {
    s.Append(late);
    s2.Append(inner);
  });
  EXPECT_EQ(errors.size(), 2u);
  // A refused item leaves the timeline as it was: s keeps its 1 s and s2 stays empty.
  EXPECT_EQ(s.Duration(), 1);
  EXPECT_EQ(s2.Duration(), 0);
  w.Destroy(level);
  w.Step(kStep);  // the destruction comes at the end of this frame
  float x = X(other);
  RunFor(w, 2);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(inner.IsActive());
  EXPECT_EQ(X(other), x);  // the inner tween's target lives on, untouched
  // The level goes after 0.375 s, before either the inner tween's end or the callback at 1 s is
  // reached.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(other->transform().localPosition().y, 3);  // the refused tween ran by itself
}

// The manager steps tweens in the order they were made: earlier, killer, later. The killer's
// callback thus ends one tween that has already moved in this frame and one still waiting for its
// turn.
TEST(TweenTest, CallbacksMayKillAndStartTweensDuringTheUpdate) {
  World w;
  GameObject* a = w.CreateObject("A");
  GameObject* b = w.CreateObject("B");
  GameObject* c = w.CreateObject("C");
  int bKills = 0, aCompletes = 0;
  Tween later;  // made after the killer: still in this frame's pass
  Tween earlier = Tweens::LocalMoveX(c, 10, 1).OnKill([&] { ++bKills; });
  // Declared out here because the callbacks refer to it by reference and use it after the one that
  // assigns it has returned.
  Tween started;
  Tween killer = Tweens::LocalMoveX(a, 10, 0.25f).OnUpdate([&] {
    later.Kill();
    Tweens::KillTweensOf(c);
  });
  killer.OnComplete([&] {
    ++aCompletes;
    started = Tweens::LocalMoveX(a, 0, 0.25f).SetEase(Ease::Linear);
    started.OnUpdate([&] { started.Kill(); });  // kills itself: no completion after that
  });
  later = Tweens::LocalMoveX(b, 10, 1).OnKill([&] { ++bKills; });
  w.Step(kStep);
  EXPECT_EQ(X(b), 0);  // killed before its turn in the same pass
  float cx = X(c);     // already stepped before the kill
  EXPECT_GT(cx, 0);
  EXPECT_FALSE(earlier.IsActive());
  // One kill each for the tweens on b and c. Killing them again in later updates does nothing.
  EXPECT_EQ(bKills, 2);
  w.Step(kStep);
  EXPECT_EQ(aCompletes, 1);
  EXPECT_EQ(X(a), 10);
  EXPECT_TRUE(started.IsPlaying());  // its first step is the next frame's
  // Half of 0.25 s takes x from 10 to 5, then the tween kills itself in its own update. The step
  // after this one shows that x stays there.
  w.Step(kStep);
  EXPECT_FLOAT_EQ(X(a), 5);
  EXPECT_FALSE(started.IsActive());
  w.Step(kStep);
  EXPECT_FLOAT_EQ(X(a), 5);
  EXPECT_EQ(X(c), cx);
  EXPECT_EQ(w.Get<TweenManager>().count(), 0u);
}

// A handle may be kept longer than the World that ran its tween. It then reports inactive, and
// Kill, Complete and Restart do nothing.
TEST(TweenTest, HandlesOutliveTheirWorld) {
  Tween t;
  int kills = 0;
  {
    World w;
    GameObject* go = w.CreateObject("G");
    // The counter lives outside the block, so a kill callback run while the World is torn down
    // would be counted; none is expected.
    t = Tweens::LocalMoveX(go, 10, 1).OnKill([&] { ++kills; });
    w.Step(kStep);
  }
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);
  t.Complete();
  t.Restart();
  EXPECT_EQ(kills, 0);
  Tween empty;
  // A handle that never had a tween accepts the whole chain of calls without effect and converts
  // to false.
  empty.SetEase(Ease::InBack).SetLoops(2).Kill();
  EXPECT_FALSE(empty);
}

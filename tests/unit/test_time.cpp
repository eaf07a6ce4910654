/*
 * Steps a world by fixed 1/60 s frames and checks when timers and coroutine routines fire, in what
 * order, and what ends them. The callbacks and routines write to counters, flags or a log that
 * belong to the test, and each test compares these after a stretch of simulated time. Owners are
 * destroyed, hidden or deactivated along the way, because a timer outlives hiding while a routine
 * does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/time/Timers.h"

using namespace eng;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// Rounds to the nearest whole frame, so 0.9 s is 54 frames even if the float division lands just
// under 54.
void RunFor(World& w, float seconds) {
  int frames = static_cast<int>(seconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) w.Step(kFrame);
}
}  // namespace

TEST(TimerTest, OnceFiresAfterDelayAndIntervalRepeats) {
  World w;
  GameObject* owner = w.CreateObject("Level");
  int once = 0, ticks = 0;
  Timer::Once(owner, 1.0f, [&] { ++once; });
  Timer::Interval(owner, 0.5f, [&] { ++ticks; });
  // The clock reads 0.9, then 1.1, then 3.1 s. By 3.1 s the interval has passed 0.5, 1.0, 1.5,
  // 2.0, 2.5 and 3.0, hence six ticks.
  RunFor(w, 0.9f);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(ticks, 1);
  RunFor(w, 0.2f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(ticks, 2);
  RunFor(w, 2.0f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(ticks, 6);
}

TEST(TimerTest, DiesWithOwnerAndOnDispose) {
  World w;
  GameObject* owner = w.CreateObject("Level");
  int a = 0, b = 0;
  Subscription sa = Timer::Once(owner, 1.0f, [&] { ++a; });
  Subscription sb = Timer::Interval(w.CreateObject("Other"), 0.1f, [&] { ++b; });
  EXPECT_TRUE(sa.active());
  w.Destroy(owner);
  RunFor(w, 0.5f);
  sb.Dispose();
  // Compared with itself later instead of a fixed number, so only ticks after Dispose() can fail
  // the check.
  int seen = b;
  RunFor(w, 2.0f);
  EXPECT_EQ(a, 0);
  EXPECT_FALSE(sa.active());
  EXPECT_EQ(b, seen);
  // A hidden owner keeps its timers.
  GameObject* hidden = w.CreateObject("Hidden");
  int h = 0;
  Timer::Once(hidden, 0.1f, [&] { ++h; });
  hidden->SetActive(false);
  RunFor(w, 0.2f);
  EXPECT_EQ(h, 1);
}

TEST(TimerTest, ScaledTimersStopAtTimeScaleZeroUnscaledRun) {
  World w;
  GameObject* owner = w.CreateObject("O");
  int scaled = 0, unscaled = 0;
  Timer::Once(owner, 0.5f, [&] { ++scaled; });
  // The trailing true makes this timer count unscaled time, so it fires while the time scale is 0.
  Timer::Once(owner, 0.5f, [&] { ++unscaled; }, true);
  w.SetTimeScale(0);
  RunFor(w, 1.0f);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  w.SetTimeScale(1);
  RunFor(w, 0.6f);
  EXPECT_EQ(scaled, 1);
}

TEST(TimerTest, CallbackMayDisposeItselfAndAddTimers) {
  World w;
  GameObject* owner = w.CreateObject("O");
  Subscription self;
  int fired = 0, added = 0;
  // The callback reaches `self` by reference, so it sees the subscription assigned once Interval()
  // has returned. It also adds a timer while timers are being run, which must not upset that pass.
  self = Timer::Interval(owner, 0.1f, [&] {
    ++fired;
    self.Dispose();
    Timer::Once(owner, 0.1f, [&] { ++added; });
  });
  RunFor(w, 1.0f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(added, 1);
}

namespace {
// The parameters are references kept across waits, so the caller's log and world must outlive the
// routine.
Routine Steps(std::vector<std::string>& log, World& w) {
  log.push_back("start");
  co_await NextFrame{};
  log.push_back("frame " + std::to_string(w.time().frameCount));
  co_await WaitForSeconds{0.5f};
  log.push_back("half");
  co_await EndOfFrame{};
  log.push_back("eof");
}
Routine Child(int& n) {
  co_await WaitForSeconds{0.2f};
  ++n;
}
Routine Parent(int& n, bool& done) {
  co_await Child(n);
  co_await Child(n);
  done = true;
}
}  // namespace

TEST(RoutineTest, WaitsInOrder) {
  World w;
  GameObject* owner = w.CreateObject("O");
  std::vector<std::string> log;
  StartRoutine(owner, Steps(log, w));
  EXPECT_EQ(log, std::vector<std::string>{"start"});  // runs at once up to its first wait
  w.Step(kFrame);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "frame 1");
  // Passes the 0.5 s wait, so "half" and "eof" join the two earlier entries. A finished routine
  // also leaves the scheduler.
  RunFor(w, 0.55f);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(w.Get<RoutineScheduler>().count(), 0u);
}

TEST(RoutineTest, NestedRoutinesRunToTheEnd) {
  World w;
  int n = 0;
  bool done = false;
  StartRoutine(w.CreateObject("O"), Parent(n, done));
  // Each child waits 0.2 s and they run one after the other, so only the first is through at 0.3
  // s.
  RunFor(w, 0.3f);
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(done);
  RunFor(w, 0.3f);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(done);
}

TEST(RoutineTest, EndsWithOwnerDestroyedOrDeactivated) {
  World w;
  GameObject* a = w.CreateObject("A");
  GameObject* b = w.CreateObject("B");
  int na = 0, nb = 0;
  StartRoutine(a, Child(na));
  StartRoutine(b, Child(nb));
  w.Destroy(a);
  b->SetActive(false);
  RunFor(w, 0.5f);
  EXPECT_EQ(na, 0);
  EXPECT_EQ(nb, 0);
  EXPECT_EQ(w.Get<RoutineScheduler>().count(), 0u);
  // Inactive owners cannot start routines.
  EXPECT_FALSE(StartRoutine(b, Child(nb)));
}

TEST(RoutineTest, WaitUntilAndRealtimeUnderTimeScaleZero) {
  World w;
  GameObject* o = w.CreateObject("O");
  bool flag = false, passed = false, real = false;
  // The lambda captures nothing: a coroutine's captures live in the lambda object, a temporary
  // gone after this statement, while its parameters are kept in the coroutine frame.
  StartRoutine(o, [](bool& f, bool& p) -> Routine {
    co_await WaitUntil{[&f] { return f; }};
    p = true;
  }(flag, passed));
  StartRoutine(o, [](bool& r) -> Routine {
    co_await WaitForSecondsRealtime{0.3f};
    r = true;
  }(real));
  w.SetTimeScale(0);
  RunFor(w, 0.5f);
  EXPECT_TRUE(real);
  EXPECT_FALSE(passed);
  flag = true;
  w.Step(kFrame);
  EXPECT_TRUE(passed);
}

TEST(RoutineTest, StopAllOnOwner) {
  World w;
  GameObject* o = w.CreateObject("O");
  int n = 0;
  RoutineId id = StartRoutine(o, Child(n));
  EXPECT_TRUE(w.Get<RoutineScheduler>().Running(id));
  w.Get<RoutineScheduler>().StopAll(o);
  RunFor(w, 0.5f);
  EXPECT_EQ(n, 0);
}

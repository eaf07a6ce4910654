/*
 * Checks the clip player, the boolean-driven animator and the tween component by moving time by
 * hand and reading back transforms, graphics and events. Apart from the ease curves, which need no
 * object, every check builds a fresh World, so no animation state passes between tests or table
 * rows. Advance moves a single component by an exact number of seconds, while World::Step also
 * runs Start, so autoplay, default clips and starting animations need at least one Step first.
 * Expected poses are worked out from linear motion between keys, and error reports are read
 * through a temporary log sink.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatedGraphic.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Sets the height alone and leaves the rest of the key at its defaults, so a clip made of these
// keys moves y and does not touch rotation, scale, sprite or alpha.
ClipKey KeyY(float time, float y) {
  ClipKey k;
  k.time = time;
  k.position.y = y;
  return k;
}

// up and down over one second: y 0 -> 100 -> 0
AnimationClip Bounce(const char* name = "bounce") {
  AnimationClip c;
  c.name = name;
  // The slope is 200 units per second each way, so y is 200t up to 0.5 and 200(1 - t) after it: 50
  // at 0.25, 100 at 0.5, 60 at 0.7. The expected heights in the tests below come from this.
  c.keys = {KeyY(0, 0), KeyY(0.5f, 100), KeyY(1, 0)};
  return c;
}

// Stands in for a drawable: the animation code reaches it through the interface on the same
// object, and the tests read the stored values back without any rendering.
class FakeGraphic : public Component, public IAnimatedGraphic {
 public:
  std::string sprite;
  float alpha = 1;
  int spriteSets = 0;
  void SetAnimatedSprite(const std::string& s) override {
    sprite = s;
    ++spriteSets;
  }
  void SetAnimatedAlpha(float a) override { alpha = a; }
  float GetAnimatedAlpha() const override { return alpha; }
};

// Keeps the text of Error lines only, for as long as it lives. Declare it after the setup whose
// messages should not count, since the tests compare the exact number of errors.
struct ErrorCatcher {
  ErrorCatcher() {
    id = Debug::AddSink([this](LogLevel l, std::string_view t) {
      // The text arrives as a view, so it is copied into a string that outlasts the call.
      if (l == LogLevel::Error) errors.emplace_back(t);
    });
  }
  // The sink holds a pointer to this object, so it has to be unregistered before the object goes
  // away.
  ~ErrorCatcher() { Debug::RemoveSink(id); }
  int id;
  std::vector<std::string> errors;
};

}  // namespace

// Each row plays the one-second bounce from zero through its list of steps. A loop completes once
// per second boundary crossed: three steps of 0.9 reach 2.7, which passes 1 and 2 and leaves the
// pose at 0.7, so y is 60 with two completions. A one-shot completes once, however far time runs
// past its end.
TEST(ClipPlayerTest, LoopingAndOneShotClipsAndTheirCompletion) {
  struct Case {
    bool loop;
    std::vector<float> steps;
    float expectY;
    int expectCompletions;
    bool expectPlaying;
  };
  const Case cases[] = {
      {true, {0.25f}, 50, 0, true},
      {true, {0.25f, 0.5f}, 50, 0, true},        // t 0.75, on the way down
      {true, {0.25f, 0.5f, 0.5f}, 50, 1, true},  // wrapped to t 0.25
      {true, {0.9f, 0.9f, 0.9f}, 60, 2, true},   // t 2.7 -> 0.7
      {false, {0.25f}, 50, 0, true},
      {false, {0.6f, 0.6f}, 0, 1, false},  // holds the last pose
      {false, {0.6f, 0.6f, 5.0f}, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", steps " << c.steps.size());
    World w;
    GameObject* g = w.CreateObject("Runner");
    auto* p = g->AddComponent<ClipPlayer>();
    p->AddClip(Bounce());
    std::vector<std::string> done;
    p->onComplete.AddListener([&](const std::string& n) { done.push_back(n); });
    ASSERT_TRUE(p->SetAnimation(0, "bounce", c.loop));
    for (float s : c.steps) p->Advance(s);
    EXPECT_NEAR(g->transform().localPosition().y, c.expectY, 1e-3f);
    EXPECT_EQ(static_cast<int>(done.size()), c.expectCompletions);
    // A row with no completions has an empty list, and indexing it would be undefined behaviour.
    if (!done.empty()) {
      EXPECT_EQ(done[0], "bounce");
    }
    EXPECT_EQ(p->IsPlaying(0), c.expectPlaying);
    // A finished one-shot stops playing but still names its clip; the name goes away only when the
    // track is cleared.
    EXPECT_EQ(p->currentClip(0), "bounce");
  }
}

// The delay counts from the end of the current clip, not from the AddAnimation call. Time left
// over is carried across: 0.9 + 0.2 + 0.6 is 1.7, and walk began at 1.2, so it stands at 0.5,
// halfway between -10 and -20.
TEST(ClipPlayerTest, QueuedClipStartsAfterTheCurrentOneWithItsDelay) {
  World w;
  GameObject* g = w.CreateObject("Man");
  auto* p = g->AddComponent<ClipPlayer>();
  p->AddClip(Bounce("jump"));
  AnimationClip walk;
  walk.name = "walk";
  walk.keys = {KeyY(0, -10), KeyY(1, -20)};
  p->AddClip(walk);
  p->SetAnimation(0, "jump", false);
  p->AddAnimation(0, "walk", true, 0.2f);
  p->Advance(0.9f);
  EXPECT_EQ(p->currentClip(), "jump");
  p->Advance(0.2f);  // jump ended at 1.0; walk waits until 1.2
  EXPECT_EQ(p->currentClip(), "walk");
  EXPECT_NEAR(g->transform().localPosition().y, 0, 1e-3f);  // the jump's last pose still shows
  p->Advance(0.6f);                                         // walk at 0.5
  EXPECT_NEAR(g->transform().localPosition().y, -15, 1e-3f);
  // SetAnimation drops what was queued.
  p->AddAnimation(0, "jump", false);
  // Not looping matters here: walk ends within the next two seconds, so a jump still in the queue
  // would take over and change the current clip.
  p->SetAnimation(0, "walk", false);
  p->Advance(2);
  EXPECT_EQ(p->currentClip(), "walk");
}

// Both tracks advance together, and the higher one is applied over the lower. Track 0 keeps
// running beneath it: after the clear it is at 0.5, where y is 100, rather than back at its start.
TEST(ClipPlayerTest, HigherTrackWinsAndClearingKeepsThePose) {
  World w;
  GameObject* g = w.CreateObject("Cow");
  auto* p = g->AddComponent<ClipPlayer>();
  p->AddClip(Bounce());
  AnimationClip lift;
  lift.name = "lift";
  lift.keys = {KeyY(0, 500)};
  lift.keys[0].rotation = 30;
  p->AddClip(lift);
  p->SetAnimation(0, "bounce", true);
  p->SetAnimation(1, "lift", true);
  p->Advance(0.25f);
  EXPECT_NEAR(g->transform().localPosition().y, 500, 1e-3f);
  EXPECT_NEAR(g->transform().localEulerAngles().z, 30, 1e-3f);
  p->ClearTrack(1);
  p->Advance(0.25f);
  EXPECT_NEAR(g->transform().localPosition().y, 100, 1e-3f);
  EXPECT_NEAR(g->transform().localEulerAngles().z, 30, 1e-3f);  // bounce does not turn it
  // Clearing leaves the transform where the last applied pose put it, so y stays at 100 although
  // nothing plays any more.
  p->ClearTracks();
  p->Advance(0.25f);
  EXPECT_NEAR(g->transform().localPosition().y, 100, 1e-3f);
  EXPECT_EQ(p->currentClip(0), "");
  EXPECT_FALSE(p->IsPlaying(0));
}

// Sprites are stepped and alpha is interpolated, each using only the keys that set it. The middle
// key has no alpha, so the fade runs straight from 1 at time 0 to 0 at time 1, giving 0.6 at 0.4;
// the sprite changes when 0.5 is passed.
TEST(ClipPlayerTest, SpritesSwitchAndAlphaBlendsOnGraphics) {
  World w;
  GameObject* g = w.CreateObject("Zombie");
  g->transform().SetLocalPosition(Vec3{7, 8, 0});
  auto* gr = g->AddComponent<FakeGraphic>();
  auto* p = g->AddComponent<ClipPlayer>();
  AnimationClip c;
  c.name = "attack";
  c.keys.resize(3);
  c.keys[0].time = 0;
  c.keys[0].sprite = "emoji:A";
  c.keys[0].alpha = 1;
  c.keys[1].time = 0.5f;
  c.keys[1].sprite = "emoji:B";
  c.keys[2].time = 1;
  c.keys[2].alpha = 0;
  p->AddClip(c);
  p->SetAnimation(0, "attack", false);
  // SetAnimation applies the first pose at once, before any Advance.
  EXPECT_EQ(gr->sprite, "emoji:A");
  p->Advance(0.4f);
  EXPECT_EQ(gr->sprite, "emoji:A");
  EXPECT_NEAR(gr->alpha, 0.6f, 1e-4f);
  p->Advance(0.2f);
  EXPECT_EQ(gr->sprite, "emoji:B");
  // Values no key sets are left alone.
  EXPECT_EQ(g->transform().localPosition(), (Vec3{7, 8, 0}));
}

TEST(ClipPlayerTest, CompletionListenerMayStartAnotherClip) {
  World w;
  GameObject* g = w.CreateObject("Player");
  auto* p = g->AddComponent<ClipPlayer>();
  p->AddClip(Bounce("open"));
  p->AddClip(Bounce("run2"));
  std::vector<std::string> done;
  p->onComplete.AddListener([&](const std::string& n) {
    done.push_back(n);
    if (n == "open") p->SetAnimation(0, "run2", false);
    p->AddClip(Bounce("extra"));  // the clip list may grow meanwhile
  });
  p->SetAnimation(0, "open", false);
  p->Advance(1.5f);
  EXPECT_EQ(p->currentClip(), "run2");
  p->Advance(1.5f);
  EXPECT_EQ(done, (std::vector<std::string>{"open", "run2"}));
}

// Each refused call returns false and logs exactly one error, and the looping clip stays on its
// track. The message names both the object and the clip, so a mistake in a template can be found.
TEST(ClipPlayerTest, UnknownClipOrTrackIsReportedAndChangesNothing) {
  World w;
  GameObject* g = w.CreateObject("Dog");
  auto* p = g->AddComponent<ClipPlayer>();
  p->AddClip(Bounce());
  p->SetAnimation(0, "bounce", true);
  ErrorCatcher log;
  EXPECT_FALSE(p->SetAnimation(0, "fly", true));
  EXPECT_FALSE(p->AddAnimation(0, "fly", true));
  EXPECT_FALSE(p->SetAnimation(-1, "bounce", true));
  EXPECT_EQ(p->currentClip(), "bounce");
  ASSERT_EQ(log.errors.size(), 3u);
  EXPECT_NE(log.errors[0].find("'Dog'"), std::string::npos);
  EXPECT_NE(log.errors[0].find("'fly'"), std::string::npos);
}

// Fills the component through its field descriptions alone, the way data reaches it from a
// template, then lets the world start it.
TEST(ClipPlayerTest, TemplateFieldsDescribeClipsAndStartingAnimationPlays) {
  World w;
  GameObject* g;
  ClipPlayer* p;
  {
    World::Batch batch(w);  // as a template loader does: fields first, then Awake
    g = w.CreateObject("Popup");
    p = g->AddComponent<ClipPlayer>();
    Fields f;
    p->Describe(f);
    const FieldDesc* clips = f.FindField("clips");
    ASSERT_NE(clips, nullptr);
    ASSERT_EQ(clips->kind, FieldKind::Records);
    // The list has to be sized before an element is described, because the description hands out
    // pointers into that element.
    clips->resize(clips->ptr, 1);
    Fields clip;
    clips->describeElement(clips->ptr, 0, clip);
    *static_cast<std::string*>(clip.FindField("name")->ptr) = "Show";
    const FieldDesc* keys = clip.FindField("keys");
    ASSERT_NE(keys, nullptr);
    keys->resize(keys->ptr, 2);
    // In time order the keys take the scale from 0 at 0 s to 1 at 0.5 s. Fifteen frames are 0.25
    // s, hence the 0.5 expected below; thirty more pass the end, where the scale holds at 1 and
    // the clip stops.
    float times[2] = {0.5f, 0};  // out of order on purpose
    float scales[2] = {1, 0};
    for (size_t i = 0; i < 2; ++i) {
      Fields key;
      keys->describeElement(keys->ptr, i, key);
      *static_cast<float*>(key.FindField("time")->ptr) = times[i];
      *static_cast<Vec3*>(key.FindField("scale")->ptr) = Vec3{scales[i], scales[i], 1};
    }
    *static_cast<std::string*>(f.FindField("startingAnimation")->ptr) = "Show";
    *static_cast<bool*>(f.FindField("startingLoop")->ptr) = false;
    *static_cast<bool*>(f.FindField("unscaledTime")->ptr) = true;
    ASSERT_NE(f.FindMethod("Play"), nullptr);
    ASSERT_NE(f.FindEvent("onComplete"), nullptr);
  }
  // With scaled time every frame would last zero seconds and the popup would stay at scale 0, so
  // this also proves that unscaledTime is honoured.
  w.SetTimeScale(0);  // popups animate on real time
  w.Step(kFrame);     // Start
  EXPECT_EQ(p->currentClip(), "Show");
  for (int i = 0; i < 14; ++i) w.Step(kFrame);  // the first frame ran Start and Update
  EXPECT_NEAR(g->transform().localScale().x, 0.5f, 1e-3f);
  for (int i = 0; i < 30; ++i) w.Step(kFrame);
  EXPECT_NEAR(g->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_FALSE(p->IsPlaying());
}

// The first state in table order whose parameter is true supplies the clip, and the default plays
// when none is. Clearing isCoin therefore falls back to run, because isRun is still true. A
// parameter that was never set reads as false.
TEST(AnimatorTest, BooleanParametersChooseTheClip) {
  World w;
  GameObject* g = w.CreateObject("Runner");
  auto* p = g->AddComponent<ClipPlayer>();
  p->AddClip(Bounce("idle"));
  p->AddClip(Bounce("run"));
  p->AddClip(Bounce("coin"));
  auto* a = g->AddComponent<Animator>();
  a->AddState("isCoin", "coin", false);
  a->AddState("isRun", "run");
  a->SetDefaultClip("idle");
  w.Step(kFrame);  // Start plays the default
  EXPECT_EQ(p->currentClip(), "idle");
  a->SetBool("isRun", true);
  EXPECT_TRUE(a->GetBool("isRun"));
  EXPECT_EQ(p->currentClip(), "run");
  EXPECT_EQ(a->currentClip(), "run");
  // Setting the same state again does not restart its clip.
  p->Advance(0.3f);
  a->SetBool("isRun", true);
  // A restart would have put the track time back to 0.
  EXPECT_NEAR(p->trackTime(), 0.3f, 1e-5f);
  a->SetBool("isCoin", true);  // earlier in the table wins
  EXPECT_EQ(p->currentClip(), "coin");
  a->SetBool("isCoin", false);
  EXPECT_EQ(p->currentClip(), "run");
  a->SetBool("isRun", false);
  EXPECT_EQ(p->currentClip(), "idle");
  EXPECT_FALSE(a->GetBool("never set"));
}

// The animator has no player on its own object and finds the one below it. No Step runs here, so
// SetBool must work before Start.
TEST(AnimatorTest, DrivesAClipPlayerOnAChild) {
  World w;
  GameObject* runner = w.CreateObject("Runner");
  GameObject* picture = w.CreateObject("Picture", runner);
  auto* p = picture->AddComponent<ClipPlayer>();
  p->AddClip(Bounce("run"));
  auto* a = runner->AddComponent<Animator>();
  a->AddState("isRun", "run");
  a->SetBool("isRun", true);
  EXPECT_EQ(p->currentClip(), "run");
  a->SetBool("isRun", false);  // no default clip: the track stops
  EXPECT_EQ(p->currentClip(), "");
}

// Samples each curve at one telling point and at both ends, which have to be exactly 0 and 1 or a
// tween would jump at its start or finish. The Back curves overshoot on purpose: InBack at 0.2 is
// -0.0465, and OutBack at 0.8 is its mirror, 1 + 0.0465.
TEST(TweenAnimationTest, Eases) {
  struct Case {
    const char* name;
    float t, expect;
  };
  const Case cases[] = {
      {"Linear", 0.25f, 0.25f},     {"InQuad", 0.5f, 0.25f},      {"OutQuad", 0.5f, 0.75f},
      {"InOutQuad", 0.25f, 0.125f}, {"InOutQuad", 0.75f, 0.875f}, {"InCubic", 0.5f, 0.125f},
      {"OutSine", 1.0f / 3, 0.5f},  {"InBack", 0.2f, -0.0465f},   {"OutBack", 0.8f, 1.0465f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A value no curve gives, so an Ease that returned true without writing the result would fail
    // the check.
    float v = -99;
    ASSERT_TRUE(TweenAnimation::Ease(c.name, c.t, v));
    EXPECT_NEAR(v, c.expect, 1e-3f);
    ASSERT_TRUE(TweenAnimation::Ease(c.name, 0, v));
    EXPECT_NEAR(v, 0, 1e-6f);
    ASSERT_TRUE(TweenAnimation::Ease(c.name, 1, v));
    EXPECT_NEAR(v, 1, 1e-6f);
  }
  float v;
  EXPECT_FALSE(TweenAnimation::Ease("OutBounceish", 0.5f, v));
}

// A relative target is added to the position at the start: 100 - 200 ends at -100, two seconds
// after the half-second delay. The starting Step advances the tween by one frame, so the motion
// time is about 1.017 s and x about -1.67.
TEST(TweenAnimationTest, RelativeMoveWithDelayCompletesOnce) {
  World w;
  GameObject* cow = w.CreateObject("Cow");
  cow->transform().SetLocalPosition(Vec2{100, 50});
  auto* t = cow->AddComponent<TweenAnimation>();
  t->config.to = {-200, 0, 0};
  t->config.isRelative = true;
  t->config.duration = 2;
  t->config.delay = 0.5f;
  t->config.ease = "Linear";
  int completed = 0;
  t->onComplete.AddListener([&] { ++completed; });
  w.Step(kFrame);  // Start: autoplay
  EXPECT_TRUE(t->isPlaying());
  t->Advance(0.4f);
  EXPECT_NEAR(cow->transform().localPosition().x, 100, 1e-3f);  // still waiting
  t->Advance(1.1f);
  float moving = kFrame + 0.4f + 1.1f - 0.5f;  // the first frame advanced it too
  EXPECT_NEAR(cow->transform().localPosition().x, 100 - 200 * moving / 2, 1e-3f);
  t->Advance(5);
  EXPECT_NEAR(cow->transform().localPosition().x, -100, 1e-3f);
  EXPECT_EQ(completed, 1);
  t->Advance(1);
  t->Play();  // finished stays finished
  t->Advance(1);
  EXPECT_EQ(completed, 1);
  t->Restart();
  // Restart returns to the start value first taken, not the place where the object stopped;
  // measured from -100, the relative move would drift further on every run.
  EXPECT_NEAR(cow->transform().localPosition().x, 100, 1e-3f);
  t->Advance(10);
  EXPECT_EQ(completed, 2);
}

// Rows leave duration and delay at their defaults, and the expected values rest on one second per
// loop. Restart with 2.25 s elapsed is a quarter into the third loop, so 1.25. When all loops are
// done an odd yoyo rests on the target and an even one on the start; a loop count of -1 does not
// complete.
TEST(TweenAnimationTest, LoopsYoyoPauseAndFade) {
  struct Case {
    const char* type;
    const char* loopType;
    int loops;
    float advance;
    float expect;  // x of the animated value
    bool complete;
  };
  const Case cases[] = {
      {"Scale", "Yoyo", 2, 1.5f, 1.5f, false},  // on its way back
      {"Scale", "Yoyo", 2, 9, 1, true},         // an even yoyo ends at the start
      {"Scale", "Restart", 3, 2.25f, 1.25f, false},
      {"Scale", "Restart", 3, 9, 2, true},
      {"Rotate", "Restart", -1, 100.5f, 1.5f, false},  // forever
      {"Fade", "Restart", 1, 0.5f, 1.5f, false},
      {"WorldMove", "Yoyo", 1, 9, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.loopType << " " << c.loops);
    World w;
    GameObject* g = w.CreateObject("Thing");
    auto* gr = g->AddComponent<FakeGraphic>();
    auto* t = g->AddComponent<TweenAnimation>();
    t->config.animationType = c.type;
    // Without this the tween would begin at the object's current value, which differs between
    // scale, rotation, alpha and position; with it one table can serve them all.
    t->config.useFrom = true;
    t->config.from = {1, 1, 1};
    t->config.to = {2, 2, 2};
    t->config.loops = c.loops;
    t->config.loopType = c.loopType;
    t->config.ease = "Linear";
    t->config.autoPlay = false;
    w.Step(kFrame);
    EXPECT_FALSE(t->isPlaying());
    t->Play();
    t->Advance(c.advance);
    float got = 0;
    std::string type = c.type;
    if (type == "Scale") got = g->transform().localScale().x;
    if (type == "Rotate") got = g->transform().localEulerAngles().x;
    if (type == "Fade") got = gr->alpha;
    if (type == "WorldMove") got = g->transform().position().x;
    EXPECT_NEAR(got, c.expect, 1e-3f);
    EXPECT_EQ(t->isComplete(), c.complete);
    // Pausing must freeze the value. The check covers the Scale rows, both midway and completed.
    t->Pause();
    t->Advance(0.3f);
    if (type == "Scale") {
      EXPECT_NEAR(g->transform().localScale().x, c.expect, 1e-3f);
    }
  }
}

// The two mistakes are treated differently: an unknown animation type has nothing to animate, so
// Play refuses, while an unknown ease only costs the wanted curve. Each logs one error, which
// makes two in total by the end.
TEST(TweenAnimationTest, BadConfigurationIsReported) {
  World w;
  GameObject* g = w.CreateObject("Hand");
  auto* t = g->AddComponent<TweenAnimation>();
  t->config.animationType = "Spin";
  t->config.autoPlay = false;
  ErrorCatcher log;
  t->Play();
  EXPECT_FALSE(t->isPlaying());
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("'Hand'"), std::string::npos);
  EXPECT_NE(log.errors[0].find("Spin"), std::string::npos);

  t->config.animationType = "Scale";
  t->config.ease = "Wobbly";
  t->Play();
  EXPECT_TRUE(t->isPlaying());  // plays with the default ease
  EXPECT_EQ(log.errors.size(), 2u);
}

/*
 * Checks the scene layer's promises about callback order, deferred destruction, lookup,
 * transforms, singletons, fixed steps and memory reuse. Lifecycle tests attach Probe components,
 * which append "tag.Event" strings through a shared global pointer to the fixture's vector, and
 * then compare the whole sequence. Clearing that vector between phases makes each comparison cover
 * one phase. Frames happen when a test calls Step with a chosen delta, so counts and timings are
 * exact. The transform and world tests do without the log and read values straight from the
 * objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace eng;

namespace {

// Points at the running SceneTest's log and is null outside one. It is a global because the engine
// calls the callbacks, which gives Probe no fixture to write to.
std::vector<std::string>* g_log = nullptr;

// Turns each lifecycle callback into one log entry. Tags tell several probes apart, so a single
// vector shows how their callbacks interleave.
struct Probe : Component {
  std::string tag;
  explicit Probe(std::string t = "p") : tag(std::move(t)) {}
  void Rec(const char* what) {
    // Tag "a" and event "Start" give "a.Start", the form the expected lists use.
    if (g_log) g_log->push_back(tag + "." + what);
  }
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void Update() override { Rec("Update"); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
};

// The log belongs to the fixture and so outlives the World declared in a test body; callbacks run
// while that World is torn down still have a live vector to write to.
struct SceneTest : ::testing::Test {
  std::vector<std::string> log;
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
};

}  // namespace

TEST_F(SceneTest, LifecycleOrderOverFrames) {
  World w;
  GameObject* a = w.CreateObject("A");
  a->AddComponent<Probe>("a");
  // Awake and OnEnable run inside AddComponent when the object is active, before any Step.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  log.clear();
  w.Step(1 / 60.f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  log.clear();
  a->SetActive(false);
  // This Step leaves no entries because the object is inactive. Switching back on repeats OnEnable
  // but neither Awake nor Start.
  w.Step(1 / 60.f);
  a->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
  log.clear();
  w.Destroy(a);
  EXPECT_TRUE(a->pendingDestroy());
  EXPECT_EQ(log, std::vector<std::string>{});  // deferred
  // An object marked for destruction still gets this frame's Update and LateUpdate; OnDisable and
  // OnDestroy follow at the end of the same Step.
  w.Step(1 / 60.f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(w.objectCount(), 0u);
}

TEST_F(SceneTest, StartPendingStartsWhatTheNextFrameWould) {
  World w;
  w.CreateObject("A")->AddComponent<Probe>("a");
  GameObject* off = w.CreateObject("Off");
  off->AddComponent<Probe>("off");
  off->SetActive(false);
  // Disables the component while its object stays active, a different case from "off", whose whole
  // object is inactive. Neither may receive Start.
  w.CreateObject("D")->AddComponent<Probe>("d")->SetEnabled(false);
  log.clear();
  w.StartPending();
  EXPECT_EQ(log, std::vector<std::string>{"a.Start"});
  log.clear();
  w.StartPending();  // once only
  w.Step(1 / 60.f);
  // Start is not repeated by the second StartPending or by the Step, so the frame goes straight to
  // Update.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
  log.clear();
  off->SetActive(true);
  // "off" missed both earlier chances to start, so its Start is still owed once the object is
  // active.
  w.StartPending();
  EXPECT_EQ(log, (std::vector<std::string>{"off.OnEnable", "off.Start"}));
}

TEST_F(SceneTest, InactiveObjectAwakesOnFirstActivation) {
  World w;
  GameObject* parent = w.CreateObject("P");
  parent->SetActive(false);
  GameObject* child = w.CreateObject("C", parent);
  child->AddComponent<Probe>("c");
  // The child is active itself, but its parent is not, so even Awake waits until the whole chain
  // is active.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  // A destroyed object that never woke gets no OnDestroy.
  log.clear();
  GameObject* sleeper = w.CreateObject("S");
  sleeper->SetActive(false);
  sleeper->AddComponent<Probe>("s");
  w.DestroyImmediate(sleeper);
  EXPECT_TRUE(log.empty());
}

TEST_F(SceneTest, BatchWakesParentsBeforeChildren) {
  World w;
  {
    // Holds wake-up callbacks back until the inner block ends. The kid's probe is added before the
    // root's on purpose: the result must follow the hierarchy, not the order of adding. Each
    // object finishes Awake and OnEnable before the next one begins.
    World::Batch batch(w);
    GameObject* root = w.CreateObject("Root");
    GameObject* kid = w.CreateObject("Kid", root);
    kid->AddComponent<Probe>("kid");
    root->AddComponent<Probe>("root");
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log,
            (std::vector<std::string>{"root.Awake", "root.OnEnable", "kid.Awake", "kid.OnEnable"}));
}

TEST_F(SceneTest, BatchAlsoWakesOlderObjectsThatChangedInIt) {
  World w;
  GameObject* old = w.CreateObject("Old");
  GameObject* sleeper = w.CreateObject("Sleeper");
  sleeper->SetActive(false);
  // Added while the object is inactive, so its Awake is still owed when the batch below switches
  // the object on.
  sleeper->AddComponent<Probe>("sleeper");
  {
    World::Batch batch(w);
    old->AddComponent<Probe>("old");  // a component added to an existing object
    sleeper->SetActive(true);         // an existing object switched on
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"old.Awake", "old.OnEnable", "sleeper.Awake",
                                           "sleeper.OnEnable"}));
}

TEST_F(SceneTest, ChildrenDieWithParentAndRefsReadNull) {
  World w;
  GameObject* p = w.CreateObject("P");
  GameObject* c = w.CreateObject("C", p);
  Probe* probe = c->AddComponent<Probe>("c");
  Ref<GameObject> refC = c;
  Ref<Probe> refProbe = probe;
  EXPECT_EQ(refC.get(), c);
  w.Destroy(p);
  EXPECT_TRUE(refC);  // still there until the end of the frame
  // Destroying the parent takes the child and its component along at the end of this Step, and
  // both refs then read null without being reset.
  w.Step(0.016f);
  EXPECT_FALSE(refC);
  EXPECT_FALSE(refProbe);
  EXPECT_EQ(w.objectCount(), 0u);
  // A new object in the same slot does not revive old refs.
  GameObject* n = w.CreateObject("N");
  EXPECT_FALSE(refC);
  EXPECT_NE(Ref<GameObject>(n).get(), nullptr);
}

// Covers destruction requested from inside callbacks. Killer marks B during Update; B's OnDestroy
// then marks C while the destroy pass is already running. C must go in that same Step, leaving A
// as the single object.
TEST_F(SceneTest, DestroyDuringUpdateAndDestroyFromOnDestroy) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    void Update() override { world().Destroy(victim); }
  };
  struct Chain : Component {
    GameObject* next = nullptr;
    void OnDestroy() override {
      if (next) world().Destroy(next);
    }
  };
  World w;
  GameObject* a = w.CreateObject("A");
  GameObject* b = w.CreateObject("B");
  GameObject* c = w.CreateObject("C");
  a->AddComponent<Killer>()->victim = b;
  b->AddComponent<Chain>()->next = c;
  // One Step is enough and also the limit here: Killer keeps a raw pointer to B, which is gone
  // after this frame.
  w.Step(0.016f);
  EXPECT_EQ(w.objectCount(), 1u);
  EXPECT_EQ(w.Find("A"), a);
}

TEST_F(SceneTest, FindByNamePathAndTag) {
  World w;
  GameObject* root = w.CreateObject("Menu");
  GameObject* hud = w.CreateObject("HUD", root);
  GameObject* btn = w.CreateObject("OnClickHint", hud);
  btn->SetTag("ImageKeyHintTop");
  GameObject* hidden = w.CreateObject("Hidden", hud);
  hidden->SetActive(false);
  EXPECT_EQ(w.Find("OnClickHint"), btn);
  // A path given to the World starts at a root object's name, while a path given to an object
  // starts below that object.
  EXPECT_EQ(w.Find("Menu/HUD/OnClickHint"), btn);
  EXPECT_EQ(root->Find("HUD/OnClickHint"), btn);
  // Inactive objects are left out unless the second argument asks for them.
  EXPECT_EQ(w.Find("Hidden"), nullptr);
  EXPECT_EQ(w.Find("Hidden", true), hidden);
  EXPECT_EQ(w.FindWithTag("ImageKeyHintTop").size(), 1u);
  EXPECT_EQ(btn->Path(), "Menu/HUD/OnClickHint");
}

TEST_F(SceneTest, SiblingOrderAndReparenting) {
  World w;
  GameObject* p = w.CreateObject("P");
  GameObject* a = w.CreateObject("a", p);
  GameObject* b = w.CreateObject("b", p);
  GameObject* c = w.CreateObject("c", p);
  // From {a, b, c}, moving c to index 0 gives {c, a, b}; sending a to the end then gives {c, b,
  // a}.
  c->SetSiblingIndex(0);
  EXPECT_EQ(p->children(), (std::vector<GameObject*>{c, a, b}));
  a->transform().SetAsLastSibling();
  EXPECT_EQ(p->children(), (std::vector<GameObject*>{c, b, a}));
  // A parent cannot move under its own child.
  p->SetParent(a);
  // The refused call changes nothing, so p is still a root.
  EXPECT_EQ(p->parent(), nullptr);
}

TEST(TransformTest, WorldConversionsAndReparentKeepingWorld) {
  World w;
  GameObject* canvas = w.CreateObject("Canvas");
  canvas->transform().SetLocalScale(0.01f);
  GameObject* group = w.CreateObject("G", canvas);
  group->transform().SetLocalPosition(Vec2{100, 200});
  group->transform().SetLocalRotationZ(90);
  GameObject* leaf = w.CreateObject("L", group);
  leaf->transform().SetLocalPosition(Vec2{50, 0});
  // The quarter turn takes (50, 0) to (0, 50); adding the group's (100, 200) gives (100, 250), and
  // the canvas scale of 0.01 makes that (1, 2.5).
  Vec3 pos = leaf->transform().position();
  EXPECT_NEAR(pos.x, 1.0f, 1e-5);
  EXPECT_NEAR(pos.y, 2.5f, 1e-5);
  EXPECT_NEAR(leaf->transform().worldRotationZ(), 90, 1e-4);

  // Keeping the world position: same place, same rotation, under the canvas directly.
  leaf->SetParent(canvas, true);
  EXPECT_NEAR(leaf->transform().position().x, 1.0f, 1e-5);
  EXPECT_NEAR(leaf->transform().position().y, 2.5f, 1e-5);
  // Directly under the canvas, world (1, 2.5) divided by 0.01 is (100, 250), and the group's 90
  // degrees must now be held by the leaf itself.
  EXPECT_NEAR(leaf->transform().localPosition().x, 100, 1e-3);
  EXPECT_NEAR(leaf->transform().localPosition().y, 250, 1e-3);
  EXPECT_NEAR(leaf->transform().localEulerAngles().z, 90, 1e-3);

  // Not keeping it: the local values stay.
  leaf->SetParent(group, false);
  EXPECT_NEAR(leaf->transform().localPosition().x, 100, 1e-3);

  // A mirrored object stays mirrored by its x scale.
  GameObject* car = w.CreateObject("car", group);
  car->transform().SetLocalScale(Vec3{-1, 1, 1});
  car->SetParent(canvas, true);
  // The same mirrored matrix could be written with a negative y and another rotation, so this
  // fixes which axis carries the sign. The size stays 1 because the old and new parents share the
  // canvas's 0.01 scale.
  EXPECT_NEAR(car->transform().localScale().x, -1, 1e-4);
  EXPECT_NEAR(car->transform().localScale().y, 1, 1e-4);

  // World position setter and point conversions round-trip.
  leaf->transform().SetPosition(Vec2{-2, 3});
  EXPECT_NEAR(leaf->transform().position().x, -2, 1e-5);
  // The group sits at world (1, 2), turned 90 degrees, so (-2, 3) becomes local (100, 300); the
  // next call must undo exactly that.
  Vec2 local = group->transform().InverseTransformPoint({-2, 3});
  Vec2 back = group->transform().TransformPoint(local);
  EXPECT_NEAR(back.x, -2, 1e-5);
  EXPECT_NEAR(back.y, 3, 1e-5);
}

TEST(TransformTest, CornersAndBounds) {
  World w;
  GameObject* o = w.CreateObject("O");
  o->transform().SetSizeDelta({200, 100});
  o->transform().SetLocalPosition(Vec2{10, 20});
  Vec2 c[4];
  o->transform().GetWorldCorners(c);
  // Corners lie half the size from the centre: 10 - 100 = -90 and 20 - 50 = -30. Index 2 is the
  // opposite corner, (110, 70).
  EXPECT_EQ(c[0], (Vec2{-90, -30}));
  EXPECT_EQ(c[2], (Vec2{110, 70}));
  o->transform().SetLocalRotationZ(90);
  Rect b = o->transform().WorldBounds();
  // The bounds are axis-aligned, so a quarter turn of the 200 by 100 box swaps its width and
  // height.
  EXPECT_NEAR(b.w, 100, 1e-3);
  EXPECT_NEAR(b.h, 200, 1e-3);
}

TEST(WorldTest, SeparateWorldsKeepSeparateSingletons) {
  struct Controller {
    int value = 0;
  };
  World a, b;
  Controller ca{1}, cb{2};
  // Singleton returns a reference to the World's own pointer slot, which is why it can be
  // assigned. A slot nobody has set reads null.
  a.Singleton<Controller>() = &ca;
  b.Singleton<Controller>() = &cb;
  EXPECT_EQ(a.Singleton<Controller>()->value, 1);
  EXPECT_EQ(b.Singleton<Controller>()->value, 2);
  World fresh;
  EXPECT_EQ(fresh.Singleton<Controller>(), nullptr);
  {
    World::Scope s(b);
    EXPECT_EQ(World::Current(), &b);
  }
}

TEST(WorldTest, FixedStepsFollowGameTime) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  World w;
  Counter* c = w.CreateObject("C")->AddComponent<Counter>();
  w.Step(0.016f);  // Start happens in the first Update; no fixed step yet (0.016 < 0.02)
  for (int i = 0; i < 100; ++i) w.Step(0.01f);
  // 1.016 s of game time: 50 fixed steps of 0.02 s.
  EXPECT_EQ(c->fixed, 50);
  // At scale 0 game time stands still. The next ten Steps would otherwise add 1 s, or 50 more
  // fixed steps.
  w.SetTimeScale(0);
  for (int i = 0; i < 10; ++i) w.Step(0.1f);
  EXPECT_EQ(c->fixed, 50);
}

// The frame passes skip a component once its type shows it has no such step; an override,
// even one inherited from a base in between, must keep running every frame.
TEST(WorldTest, StepsRunForOverridesOnlyAndStartStillRuns) {
  struct Counts {
    int start = 0, update = 0, late = 0, fixed = 0;
  };
  struct Late : Component {
    Counts* n;
    explicit Late(Counts* c) : n(c) {}
    void Start() override { ++n->start; }
    void LateUpdate() override { ++n->late; }
  };
  struct FixedBase : Component {
    Counts* n;
    explicit FixedBase(Counts* c) : n(c) {}
    void FixedUpdate() override { ++n->fixed; }
  };
  struct FixedDerived : FixedBase {  // FixedUpdate inherited, Update added
    using FixedBase::FixedBase;
    void Update() override { ++n->update; }
  };
  World w;
  // Matches the Step length used below, so each frame after the first contributes exactly one
  // fixed step.
  w.time().fixedDeltaTime = 0.01f;
  Counts late, fixed;
  GameObject* g = w.CreateObject("G");
  g->AddComponent<Late>(&late);
  g->AddComponent<FixedDerived>(&fixed);
  for (int i = 0; i < 5; ++i) w.Step(0.01f);
  EXPECT_EQ(late.start, 1);
  EXPECT_EQ(late.late, 5);
  EXPECT_EQ(fixed.update, 5);
  EXPECT_EQ(fixed.fixed, 4);  // none in the first frame: Start runs in its Update
  // A component added later, to an object that already ran frames, is not skipped for the
  // first one's sake.
  Counts more;
  g->AddComponent<Late>(&more);
  w.Step(0.01f);
  EXPECT_EQ(more.start, 1);
  EXPECT_EQ(more.late, 1);
  // Five earlier frames plus this one: the newcomer does not disturb the component already there.
  EXPECT_EQ(late.late, 6);
}

// Objects and components freed by a destroy are handed out again; a Ref to the old ones must
// still read null when their memory holds the new ones.
TEST(WorldTest, ReusedMemoryNeverRevivesOldRefs) {
  struct Tag : Component {};
  World w;
  GameObject* a = w.CreateObject("A");
  Tag* t = a->AddComponent<Tag>();
  Ref<GameObject> oldObj(a);
  Ref<Tag> oldTag(t);
  // Taken before the destroy, so growth afterwards shows that freed blocks were kept for reuse.
  size_t held = blockpool::HeldBlocks();
  w.DestroyImmediate(a);
  bool pooled = blockpool::HeldBlocks() > held;  // not in address-sanitized builds
  GameObject* b = w.CreateObject("B");
  Tag* u = b->AddComponent<Tag>();
  // With pooling, the new object and component sit at the old addresses, and the held count
  // returns to its start because both blocks were taken again. A Ref therefore cannot rely on the
  // address alone to tell old from new.
  if (pooled) {
    EXPECT_EQ(static_cast<void*>(b), static_cast<void*>(a));
    EXPECT_EQ(static_cast<void*>(u), static_cast<void*>(t));
    EXPECT_EQ(blockpool::HeldBlocks(), held);
  }
  EXPECT_EQ(oldObj.get(), nullptr);
  EXPECT_EQ(oldTag.get(), nullptr);
  EXPECT_EQ(Ref<Tag>(u).get(), u);
  EXPECT_EQ(Ref<GameObject>(b).get(), b);
}

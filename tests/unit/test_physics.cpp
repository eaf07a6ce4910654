/*
 * Runs the 2D physics layer, and briefly the 3D one, inside a real World and checks what game code
 * would see: transforms, body state, ray and overlap queries, and the callbacks. A test builds its
 * scene, lets time pass through RunFor or a direct Simulate call, then reads positions or a text
 * log shared by its Recorder components. Stay events repeat with the number of steps and the order
 * between pairs within one step is not fixed, so logs are filtered or sorted before they are
 * compared. Expected numbers follow from the box sizes, gravity of 9.81 and a physics step of 0.02
 * s.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

// Shorter than the 0.02 s physics step, so frames and physics steps do not line up one to one.
// Tests that need exactly one physics step call Simulate(0.02f) instead of World::Step.
constexpr float kFrame = 1.0f / 60.0f;

// Rounds to the nearest whole number of frames. For 0.1 s the quotient is about 6, and without the
// added half a float result just under 6 would be cut to 5 frames.
void RunFor(World& w, float seconds) {
  int frames = static_cast<int>(seconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) w.Step(kFrame);
}

// Writes every callback as "<receiver> <kind> <other>" into a shared log.
class Recorder : public Component, public IPhysicsHandler2D {
 public:
  // The log is borrowed, not owned. Several recorders in one test get the same pointer, which
  // makes the order of entries the order in which callbacks arrived across objects.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  // Optional hooks that let a test act from inside a callback. An empty one is skipped.
  std::function<void(Collider2D*)> onEnter;
  std::function<void(const Collision2D&)> onCollision;

  void OnTriggerEnter2D(Collider2D* other) override {
    // Written before the hook runs, because the hook may destroy or deactivate the other object
    // and Write reads the names of both.
    Write("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay2D(Collider2D* other) override { Write("stay", other); }
  void OnTriggerExit2D(Collider2D* other) override { Write("exit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Write("hit", c.collider);
    if (onCollision) onCollision(c);
  }
  void OnCollisionExit2D(const Collision2D& c) override { Write("left", c.collider); }

 private:
  // The single spaces around the kind matter: Without searches for the kind with a space on either
  // side, and the expected strings in the tests use the same form, such as "Box hit Ground".
  void Write(const char* kind, Collider2D* other) {
    log_->push_back(gameObject()->name() + " " + kind + " " + other->gameObject()->name());
  }
  std::vector<std::string>* log_;
};

// The collider is given no size of its own; it takes the object's rect. Position is local to the
// parent, so under a canvas scaled by 0.01 a size of 100 is one world unit. With no Rigidbody2D
// added the box acts as a static body.
GameObject* MakeBox(World& w, const char* name, Vec2 pos, Vec2 size, GameObject* parent = nullptr,
                    bool trigger = false) {
  GameObject* g = w.CreateObject(name, parent);
  g->transform().SetSizeDelta(size);
  g->transform().SetLocalPosition(pos);
  g->AddComponent<BoxCollider2D>()->SetTrigger(trigger);
  return g;
}

// Matches the kind as a whole word between spaces, so "stay" drops "A stay B" but would keep an
// entry whose object name merely contains those letters.
std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& kind) {
  std::vector<std::string> out;
  for (const auto& s : log)
    if (s.find(" " + kind + " ") == std::string::npos) out.push_back(s);
  return out;
}

// For events of one step, whose order between pairs is Box2D's business.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

TEST(Physics2DTest, FallingBodyComesToRestOnGround) {
  World w;
  MakeBox(w, "Ground", {0, -2}, {10, 1});
  GameObject* box = MakeBox(w, "Box", {0, 2}, {1, 1});
  auto* rb = box->AddComponent<Rigidbody2D>();
  // The box has 3 units to fall, which takes about 0.8 s; the rest of the time lets it settle so
  // that its speed can be checked against nearly zero.
  RunFor(w, 3.0f);
  // Ground top at -1.5, box half height 0.5; Box2D keeps a skin of about 0.01 per shape.
  EXPECT_NEAR(box->transform().position().y, -1.0f, 0.025f);
  EXPECT_NEAR(box->transform().position().x, 0.0f, 1e-4f);
  EXPECT_LT(rb->velocity().Length(), 0.01f);
  EXPECT_NEAR(rb->position().y, box->transform().position().y, 1e-5f);
}

TEST(Physics2DTest, CollisionEnterReachesBothObjectsAfterTheStep) {
  World w;
  std::vector<std::string> log;
  GameObject* ground = MakeBox(w, "Ground", {0, -2}, {10, 1});
  ground->SetTag("Ground");
  // The bottom of the box is at -1.7 and the ground's top at -1.5, so the two already overlap and
  // the contact begins without a fall.
  GameObject* box = MakeBox(w, "Box", {0, -1.2f}, {1, 1});
  auto* rb = box->AddComponent<Rigidbody2D>();
  auto* boxRec = box->AddComponent<Recorder>(&log);
  ground->AddComponent<Recorder>(&log);
  // Starts as true so that the check below fails if the callback never runs.
  bool lockedInside = true;
  Vec2 normal, posAtHit, bodyAtHit;
  std::string tagSeen;
  boxRec->onCollision = [&](const Collision2D& c) {
    // Box2D locks its world while it steps and refuses to create or destroy bodies then. An
    // unlocked world here shows that callbacks are held back until the step is over, which is what
    // lets game code change the scene from them.
    lockedInside = w.Get<PhysicsWorld2D>().box2d().IsLocked();
    normal = c.contacts.empty() ? Vec2{} : c.contacts[0].normal;
    // Both positions are copied inside the callback, since comparing them after RunFor would not
    // tell whether the transform was already up to date when the event arrived.
    posAtHit = box->transform().position().xy();
    bodyAtHit = rb->position();
    tagSeen = c.gameObject->tag();
  };
  RunFor(w, 0.5f);
  // The exact list also proves that contact was not lost and found again while the box was pushed
  // out of the ground.
  ASSERT_EQ(Sorted(Without(log, "stay")),
            (std::vector<std::string>{"Box hit Ground", "Ground hit Box"}));
  EXPECT_FALSE(lockedInside);
  EXPECT_EQ(tagSeen, "Ground");
  // The normal points away from the other collider; the transform already shows the step.
  EXPECT_NEAR(normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(posAtHit.y, bodyAtHit.y, 1e-5f);
}

TEST(Physics2DTest, TriggerBetweenDraggedUiObjectsEntersThenExits) {
  World w;
  std::vector<std::string> log;
  GameObject* canvas = w.CreateObject("Canvas");
  canvas->transform().SetLocalScale(0.01f);
  // Neither object gets a Rigidbody2D, so the events must come from transform changes alone. In
  // world units both boxes are 1 wide, with A at x 0 and B at x 3, which leaves a gap of 2.
  GameObject* a = MakeBox(w, "A", {0, 0}, {100, 100}, canvas, true);
  GameObject* b = MakeBox(w, "B", {300, 0}, {100, 100}, canvas);
  a->AddComponent<Recorder>(&log);
  b->AddComponent<Recorder>(&log);
  RunFor(w, 0.1f);
  EXPECT_TRUE(log.empty());
  // B's centre is now at 0.8 in world units, so the boxes overlap by 0.2 in x.
  b->transform().SetLocalPosition(Vec2{80, 10});  // what a drag does
  RunFor(w, 0.1f);
  b->transform().SetLocalPosition(Vec2{-300, 0});
  RunFor(w, 0.1f);
  // Compared unsorted, so within a pair the order counts too: A is told before B, for the enter
  // and for the exit.
  EXPECT_EQ(Without(log, "stay"),
            (std::vector<std::string>{"A enter B", "B enter A", "A exit B", "B exit A"}));
  EXPECT_GT(log.size(), 4u) << "no stays while they overlapped";
}

// Every way a UI object can come onto a trigger without physics moving it.
TEST(Physics2DTest, CollidersFollowTheirTransformsHowEverTheyMove) {
  struct Case {
    const char* name;
    std::function<void(World&, GameObject* canvas, GameObject* mover)> move;
  };
  // In canvas units the target spans -50 to 50 and the mover starts at 250 to 350. Each move
  // brings the mover over the target by a different route, and none of them tells the collider
  // directly.
  const Case cases[] = {
      {"local position",
       [](World&, GameObject*, GameObject* m) {
         m->transform().SetLocalPosition(Vec2{0, 0});
       }},
      {"parent moved",
       [](World&, GameObject*, GameObject* m) {
         m->parent()->transform().SetLocalPosition(Vec2{-300, 0});
       }},
      {"re-parented",
       [](World& w, GameObject* canvas, GameObject* m) {
         GameObject* holder = w.CreateObject("Holder", canvas);
         holder->transform().SetLocalPosition(Vec2{-300, 0});
         // Passing false keeps the local position of 300, which under the holder at -300 lands on
         // 0. Keeping the world position instead would leave the mover where it was and no event
         // would come.
         m->SetParent(holder, false);
       }},
      {"scaled up", [](World&, GameObject*, GameObject* m) { m->transform().SetLocalScale(6.0f); }},
      {"rect grown",
       [](World&, GameObject*, GameObject* m) {
         // Half of 700 is 350, so the rect now reaches from -50 to 650 while its centre stays at
         // 300.
         m->transform().SetSizeDelta({700, 100});
       }},
      {"rotated about the parent",
       [](World&, GameObject*, GameObject* m) {
         // Turning the group by 180 degrees takes the mover's offset of 300 to -300, and the
         // group's own shift of 300 then brings it to 0.
         m->parent()->transform().SetLocalRotationZ(180);
         m->parent()->transform().SetLocalPosition(Vec2{300, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    std::vector<std::string> log;
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->transform().SetLocalScale(0.01f);
    GameObject* target = MakeBox(w, "Target", {0, 0}, {100, 100}, canvas, true);
    target->AddComponent<Recorder>(&log);
    GameObject* group = w.CreateObject("Group", canvas);
    GameObject* mover = MakeBox(w, "Mover", {300, 0}, {100, 100}, group);
    RunFor(w, 0.1f);
    ASSERT_TRUE(log.empty());
    c.move(w, canvas, mover);
    RunFor(w, 0.1f);
    ASSERT_FALSE(log.empty());
    // Stay events follow in the same log, so just the first entry is compared. The assertion
    // before it keeps log[0] from reading an empty vector.
    EXPECT_EQ(log[0], "Target enter Mover");
  }
}

TEST(Physics2DTest, DynamicBodyUnderScaledParentMovesItsLocalPosition) {
  World w;
  GameObject* canvas = w.CreateObject("Canvas");
  canvas->transform().SetLocalScale(0.01f);
  canvas->transform().SetLocalPosition(Vec2{1, 0});
  GameObject* ball = w.CreateObject("Ball", canvas);
  // In world units the ball starts at (1.5, 2): the canvas offset of 1 plus 0.01 times the local
  // position.
  ball->transform().SetLocalPosition(Vec2{50, 200});
  ball->AddComponent<CircleCollider2D>();
  auto* rb = ball->AddComponent<Rigidbody2D>();
  // Body velocity is in world units. One unit per second for half a second is 0.5 world units, or
  // 50 in the canvas's local units.
  rb->SetVelocity({1, 0});
  RunFor(w, 0.5f);
  // 25 steps of semi-implicit Euler: y = -g dt^2 n(n+1)/2.
  float fallen = 9.81f * 0.02f * 0.02f * 25 * 26 / 2;
  Vec3 local = ball->transform().localPosition();
  EXPECT_NEAR(local.y, 200 - fallen * 100, 0.5f);
  EXPECT_NEAR(local.x, 50 + 0.5f * 100, 0.5f);
  EXPECT_NEAR(ball->transform().position().x, rb->position().x, 1e-4f);
  // Moving the canvas takes the body along (a transform change wins over the body's pose).
  canvas->transform().SetLocalPosition(Vec2{-1, 0});
  // Carries changed transforms to the bodies without running a step, so gravity and velocity
  // cannot blur the comparison.
  w.Get<PhysicsWorld2D>().SyncTransforms();
  EXPECT_NEAR(rb->position().x, ball->transform().position().x, 1e-4f);
}

TEST(Physics2DTest, CaughtBodyFollowsItsNewParent) {
  World w;
  GameObject* catcher = MakeBox(w, "Catcher", {0, 0}, {2, 0.5f});
  GameObject* egg = MakeBox(w, "Egg", {0, 1}, {0.3f, 0.3f});
  auto* rb = egg->AddComponent<Rigidbody2D>();
  RunFor(w, 0.1f);
  // Gravity and speed are cleared first; otherwise the body would go on falling and pull the egg
  // away from the catcher that now carries it.
  rb->SetGravityScale(0);
  rb->SetVelocity({0, 0});
  egg->SetParent(catcher);
  // Read after SetParent, as the world height that has to hold while the catcher moves.
  float y = egg->transform().position().y;
  for (int i = 0; i < 30; ++i) {
    catcher->transform().SetLocalPosition(Vec2{i * 0.05f, 0});
    w.Step(kFrame);
  }
  // The last pass of the loop has i = 29, which puts the catcher at 1.45. The egg started at x 0
  // beside it and must have moved by the same amount.
  EXPECT_NEAR(egg->transform().position().x, 29 * 0.05f, 1e-4f);
  EXPECT_NEAR(egg->transform().position().y, y, 1e-4f);
  w.Get<PhysicsWorld2D>().SyncTransforms();
  EXPECT_NEAR(rb->position().x, 29 * 0.05f, 1e-4f);
}

TEST(Physics2DTest, BodySettings) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody2D*)> setup;
    Vec2 expectMoved;  // sign of the motion after 0.5 s per axis: -1, 0 or 1
  };
  const Case cases[] = {
      {"dynamic falls", [](Rigidbody2D*) {}, {0, -1}},
      {"no gravity stays", [](Rigidbody2D* rb) { rb->SetGravityScale(0); }, {0, 0}},
      {"kinematic keeps its velocity",
       [](Rigidbody2D* rb) {
         // A kinematic body ignores gravity but still moves by its velocity, so x changes and y
         // does not.
         rb->SetKinematic(true);
         rb->SetVelocity({1, 0});
       },
       {1, 0}},
      {"freeze x",
       [](Rigidbody2D* rb) {
         // Freezing x must cancel the velocity given along it and leave gravity free to act on y.
         rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
         rb->SetVelocity({3, 0});
       },
       {0, -1}},
      {"freeze all",
       [](Rigidbody2D* rb) {
         rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
         rb->SetVelocity({3, 3});
       },
       {0, 0}},
      {"impulse up",
       [](Rigidbody2D* rb) {
         // An impulse changes velocity at once: 20 on a mass of 1 gives 20 units per second, far
         // more than the roughly 5 that gravity takes away in half a second.
         rb->AddForce({0, 20}, ForceMode2D::Impulse);
       },
       {0, 1}},
      {"not simulated", [](Rigidbody2D* rb) { rb->SetSimulated(false); }, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject* g = MakeBox(w, "Body", {0, 0}, {1, 1});
    auto* rb = g->AddComponent<Rigidbody2D>();
    c.setup(rb);
    RunFor(w, 0.5f);
    Vec3 p = g->transform().position();
    // Movement below 1e-4 counts as none. The result is exactly -1, 0 or 1, so the comparisons
    // below can be exact although they are on floats.
    auto sign = [](float v) { return std::fabs(v) < 1e-4f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
    EXPECT_EQ(sign(p.x), c.expectMoved.x);
    EXPECT_EQ(sign(p.y), c.expectMoved.y);
  }
}

TEST(Physics2DTest, ForceActsOverOneStepAndMassScalesIt) {
  World w;
  GameObject* light = MakeBox(w, "Light", {0, 0}, {1, 1});
  GameObject* heavy = MakeBox(w, "Heavy", {5, 0}, {1, 1});
  auto* a = light->AddComponent<Rigidbody2D>();
  auto* b = heavy->AddComponent<Rigidbody2D>();
  a->SetGravityScale(0);
  b->SetGravityScale(0);
  b->SetMass(4);
  a->AddForce({200, 0});
  b->AddForce({200, 0});
  // Stepping the physics directly keeps the sum exact: 200 × 0.02 / 1 = 4 for the light box and
  // 200 × 0.02 / 4 = 1 for the heavy one.
  w.Get<PhysicsWorld2D>().Simulate(0.02f);
  EXPECT_NEAR(a->velocity().x, 4.0f, 1e-3f);  // 200 N over 0.02 s on 1 kg
  EXPECT_NEAR(b->velocity().x, 1.0f, 1e-3f);
  w.Get<PhysicsWorld2D>().Simulate(0.02f);
  EXPECT_NEAR(a->velocity().x, 4.0f, 1e-3f);  // forces do not carry over
}

TEST(Physics2DTest, KinematicMovePositionArrivesInOneStep) {
  World w;
  GameObject* g = MakeBox(w, "Platform", {0, 0}, {1, 1});
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetKinematic(true);
  rb->MovePosition({1.5f, -0.5f});
  w.Get<PhysicsWorld2D>().Simulate(0.02f);
  EXPECT_NEAR(g->transform().position().x, 1.5f, 1e-5f);
  EXPECT_NEAR(g->transform().position().y, -0.5f, 1e-5f);
  // The move must not leave speed behind; the second step below would otherwise carry the platform
  // past its target.
  EXPECT_NEAR(rb->velocity().Length(), 0.0f, 1e-5f);
  w.Get<PhysicsWorld2D>().Simulate(0.02f);
  EXPECT_NEAR(g->transform().position().x, 1.5f, 1e-5f);
}

// No step runs before the queries, so they must see newly created colliders at their current
// transforms. In world units Tree covers x 1.5 to 2.5, Far 3.5 to 4.5, and Bird hangs above Tree
// at y 3.
TEST(Physics2DTest, RaycastFindsTheFirstColliderAndOneItStartsIn) {
  World w;
  GameObject* canvas = w.CreateObject("Canvas");
  canvas->transform().SetLocalScale(0.01f);
  MakeBox(w, "Far", {400, 0}, {100, 100}, canvas);
  MakeBox(w, "Tree", {200, 0}, {100, 100}, canvas);
  GameObject* bird = MakeBox(w, "Bird", {200, 300}, {100, 100}, canvas);
  bird->SetLayer(5);

  // The ray meets Tree's left side at x 1.5, which is 1.5 / 10 = 0.15 of its length, and the
  // normal points back toward the start.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject()->name(), "Tree");
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.15f, 1e-5f);
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

  // A swipe that begins on the tree cuts it, even though the ray leaves it.
  hit = Physics2D::Raycast({2.2f, 0.1f}, {1, 0}, 3);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject()->name(), "Tree");
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(hit.point, (Vec2{2.2f, 0.1f}));

  // Hits come nearest first: Tree at distance 0 because the ray starts inside it, then Far at 3.5
  // - 2.2 = 1.3.
  auto all = Physics2D::RaycastAll({2.2f, 0.1f}, {1, 0}, 3);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].gameObject()->name(), "Far");
  EXPECT_NEAR(all[1].distance, 1.3f, 1e-4f);

  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));  // too short
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  // The bird on layer 5 shadows the tree unless the mask leaves it out.
  EXPECT_EQ(Physics2D::Raycast({2, 5}, {0, -1}).gameObject()->name(), "Bird");
  // The mask has every bit set except the one for layer 5, so the ray passes the bird and goes on
  // to the tree.
  EXPECT_EQ(Physics2D::Raycast({2, 5}, {0, -1}, INFINITY, ~(1 << 5)).gameObject()->name(), "Tree");
  // With just the bit for layer 7 set nothing qualifies, because no object here is on that layer.
  EXPECT_FALSE(Physics2D::Raycast({2, 5}, {0, -1}, INFINITY, 1 << 7));
  // A ray of no length still tests its start.
  EXPECT_EQ(Physics2D::Raycast({2, 0}, {0, 0}, 0).gameObject()->name(), "Tree");
}

TEST(Physics2DTest, OverlapCircleAndPointHonourTheLayerMask) {
  World w;
  GameObject* ground = MakeBox(w, "Ground", {0, -1}, {10, 1});
  ground->SetLayer(8);
  GameObject* rock = w.CreateObject("Rock");
  rock->transform().SetSizeDelta({0.4f, 0.4f});
  rock->transform().SetLocalPosition(Vec2{0.3f, -0.3f});
  rock->AddComponent<CircleCollider2D>();  // radius 0.2 from the rect

  Vec2 feet{0, -0.47f};  // just above the ground's top at -0.5
  // The circle reaches down to -0.52, just past the ground's top at -0.5. The rock's centre is
  // about 0.345 away, beyond the combined radii of 0.05 + 0.2.
  EXPECT_EQ(Physics2D::OverlapCircle(feet, 0.05f, 1 << 8), ground->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapCircle(feet, 0.05f, 1 << 0), nullptr);
  // With radius 0.2 the combined reach is 0.4, so the rock is now touched, and the mask leaves the
  // ground out.
  EXPECT_EQ(Physics2D::OverlapCircle(feet, 0.2f, 1 << 0), rock->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapCircleAll(feet, 0.2f).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0.5f}, 0.05f), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0.3f, -0.3f}), rock->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({0.3f, -0.3f}, 1 << 8), nullptr);
  // A disabled collider is not found.
  rock->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0.3f, -0.3f}), nullptr);
}

TEST(Physics2DTest, IgnoredLayerPairsNeitherCollideNorTrigger) {
  World w;
  std::vector<std::string> log;
  GameObject* ground = MakeBox(w, "Ground", {0, -2}, {10, 1});
  ground->SetLayer(8);
  GameObject* ghost = MakeBox(w, "Ghost", {0, 0}, {1, 1});
  ghost->SetLayer(9);
  ghost->AddComponent<Rigidbody2D>();
  ghost->AddComponent<Recorder>(&log);
  GameObject* sensor = MakeBox(w, "Sensor", {0, -4}, {10, 1}, nullptr, true);
  sensor->SetLayer(8);
  // The pair is unordered: it is set as (8, 9) and read back as (9, 8).
  Physics2D::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  // A free fall of 1.5 s covers about 11 units, so the ghost passes through both the ground and
  // the trigger below it.
  RunFor(w, 1.5f);
  EXPECT_LT(ghost->transform().position().y, -5.0f);
  EXPECT_TRUE(log.empty());
  // A layer changed at run time takes effect at the next step.
  Physics2D::IgnoreLayerCollision(8, 9, false);
  ghost->SetLayer(0);
  ghost->transform().SetPosition(Vec2{0, 0});
  // The earlier fall left a speed of nearly 15 units per second, and moving the transform does not
  // clear it.
  ghost->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  RunFor(w, 1.0f);
  EXPECT_NEAR(ghost->transform().position().y, -1.0f, 0.03f);
  EXPECT_EQ(Without(log, "stay"), std::vector<std::string>{"Ghost hit Ground"});
}

// A collider that stops touching by going away still says goodbye to the one left behind.
TEST(Physics2DTest, ExitComesWhenTheOtherGoesAway) {
  struct Case {
    const char* name;
    std::function<void(World&, GameObject*)> leave;
    // Tells whether the object that left gets its own exit events. It does when just its collider
    // or body is switched off, but not when it is deactivated or destroyed.
    bool leaverHearsExit;
  };
  const Case cases[] = {
      {"deactivated", [](World&, GameObject* g) { g->SetActive(false); }, false},
      {"destroyed", [](World& w, GameObject* g) { w.Destroy(g); }, false},
      {"collider disabled",
       [](World&, GameObject* g) { g->GetComponent<Collider2D>()->SetEnabled(false); }, true},
      {"body not simulated",
       [](World&, GameObject* g) { g->GetComponent<Rigidbody2D>()->SetSimulated(false); }, true},
      {"parent deactivated", [](World&, GameObject* g) { g->parent()->SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    std::vector<std::string> log;
    // The box stands on the ground's top at -1 and reaches up to 0, while the zone begins at -0.5.
    // It therefore touches both from the start.
    GameObject* zone = MakeBox(w, "Zone", {0, 0.5f}, {2, 2}, nullptr, true);
    zone->AddComponent<Recorder>(&log);
    GameObject* ground = MakeBox(w, "Ground", {0, -1.5f}, {4, 1});
    ground->AddComponent<Recorder>(&log);
    GameObject* holder = w.CreateObject("Holder");
    GameObject* box = MakeBox(w, "Box", {0, -0.5f}, {0.5f, 1}, holder);
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<Recorder>(&log);
    RunFor(w, 0.5f);
    ASSERT_EQ(Sorted(Without(log, "stay")),
              Sorted({"Zone enter Box", "Box enter Zone", "Box hit Ground", "Ground hit Box"}));
    // Leaves the log with just the events caused by the departure.
    log.clear();
    c.leave(w, box);
    RunFor(w, 0.1f);
    std::vector<std::string> expect{"Zone exit Box", "Ground left Box"};
    if (c.leaverHearsExit)
      expect = {"Zone exit Box", "Box exit Zone", "Box left Ground", "Ground left Box"};
    EXPECT_EQ(Sorted(Without(log, "stay")), Sorted(expect));
  }
}

TEST(Physics2DTest, CallbacksMayDestroyAndDisableWhatTheyTouch) {
  World w;
  std::vector<std::string> log;
  GameObject* hole = MakeBox(w, "Hole", {0, 0}, {3, 3}, nullptr, true);
  auto* rec = hole->AddComponent<Recorder>(&log);
  GameObject* victims[4];
  for (int i = 0; i < 4; ++i) {
    victims[i] = MakeBox(w, ("V" + std::to_string(i)).c_str(), {i * 0.3f - 0.5f, 0}, {0.5f, 0.5f});
    victims[i]->AddComponent<Recorder>(&log);
  }
  int entered = 0;
  // Chooses by name rather than by arrival order, since the order of pairs within a step is not
  // fixed. Whichever comes first, the hole must still hear of all four, even after its own
  // collider has been switched off.
  rec->onEnter = [&](Collider2D* other) {
    ++entered;
    GameObject* g = other->gameObject();
    if (g->name() == "V0") w.Destroy(g);
    if (g->name() == "V1") w.DestroyImmediate(g);
    if (g->name() == "V2") g->SetActive(false);
    if (g->name() == "V3") hole->GetComponent<Collider2D>()->SetEnabled(false);
  };
  RunFor(w, 0.1f);
  EXPECT_EQ(entered, 4);
  EXPECT_EQ(w.Find("V0"), nullptr);
  EXPECT_EQ(w.Find("V1"), nullptr);
  // Everything that the hole touched has left it, by one way or another.
  int exits = 0;
  // rfind with position 0 tests whether the entry starts with the prefix.
  for (const auto& s : log)
    if (s.rfind("Hole exit ", 0) == 0) ++exits;
  EXPECT_EQ(exits, 3);  // V1 went at once, inside its own callback's step
  RunFor(w, 0.5f);
  EXPECT_EQ(w.Get<PhysicsWorld2D>().bodyCount(), 1u);  // only V3: the hole's collider is off
}

TEST(Physics2DTest, RigidbodyAddedAfterColliderTurnsTheStaticBodyDynamic) {
  World w;
  GameObject* g = MakeBox(w, "Late", {0, 0}, {1, 1});
  RunFor(w, 0.2f);
  // Exact equality is meant: without a Rigidbody2D the box must not move at all.
  EXPECT_EQ(g->transform().position().y, 0.0f);
  auto* rb = g->AddComponent<Rigidbody2D>();
  RunFor(w, 0.2f);
  EXPECT_LT(g->transform().position().y, -0.05f);
  // The collider stays, so the body has to become static again rather than disappear. The count of
  // 1 at the end also shows that no second body was left behind by the changes.
  g->RemoveComponent(rb);
  float y = g->transform().position().y;
  RunFor(w, 0.2f);
  EXPECT_EQ(g->transform().position().y, y);
  EXPECT_EQ(w.Get<PhysicsWorld2D>().bodyCount(), 1u);
}

TEST(Physics2DTest, RotatingBodyTurnsMirroredObjectsTheRightWay) {
  for (float mirror : {1.0f, -1.0f}) {
    SCOPED_TRACE(mirror);
    World w;
    GameObject* parent = w.CreateObject("Parent");
    // A scale of -1 in x reverses the sense of rotation for children, so the body's world angle
    // must be turned into the opposite local angle. Writing it back unchanged would spin the wheel
    // the wrong way.
    parent->transform().SetLocalScale(Vec3{mirror, 1, 1});
    GameObject* wheel = w.CreateObject("Wheel", parent);
    wheel->AddComponent<CircleCollider2D>();
    auto* rb = wheel->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    // Without drag the turn is simply 90 degrees per second × 0.5 s = 45.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    float before = wheel->transform().worldRotationZ();
    RunFor(w, 0.5f);
    // The remainder folds the difference into -180 to 180, so a jump of a full turn between angle
    // forms does not matter.
    EXPECT_NEAR(std::remainder(wheel->transform().worldRotationZ() - before, 360.0f), 45.0f, 0.5f);
    EXPECT_NEAR(std::remainder(rb->rotation() - before, 360.0f), 45.0f, 0.5f);
  }
}

namespace {
class Thruster : public Component {
 public:
  float thrust = 10;
  Rigidbody* rb = nullptr;
  // FixedUpdate uses this pointer without checking it, so a Rigidbody has to be on the same object
  // before Start runs.
  void Start() override { rb = gameObject()->GetComponent<Rigidbody>(); }
  void FixedUpdate() override { rb->AddForce(rb->forward() * thrust); }
};
}  // namespace

TEST(Physics3DTest, ForceEachStepPushesAlongForward) {
  World w;
  GameObject* g = w.CreateObject("Rocket");
  g->transform().SetLocalEulerAngles({0, 90, 0});  // forward is +x
  auto* rb = g->AddComponent<Rigidbody>();
  rb->SetMass(2);
  g->AddComponent<Thruster>();
  w.Step(kFrame);  // Start
  // Measured after the first step, once Start has run, and in fixed time, because the number of
  // physics steps in a second of frames need not match the frame count. Thrust 10 on mass 2 gives
  // 5 units per second gained for each second.
  float t0 = static_cast<float>(w.time().fixedTime);
  RunFor(w, 1.0f);
  float t = static_cast<float>(w.time().fixedTime) - t0;
  EXPECT_NEAR(rb->velocity().x, 5.0f * t, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-5f);
  // Speed along z would mean that the thrust followed the world's axis instead of the object's
  // turned forward direction. Likewise y stays 0, although the test does nothing to switch off
  // gravity.
  EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
  EXPECT_GT(g->transform().position().x, 2.0f);
  EXPECT_NEAR(g->transform().position().y, 0.0f, 1e-5f);
}

TEST(Physics2DTest, SleepingBodyFallsWhenItsSupportIsDraggedAway) {
  World w;
  GameObject* shelf = MakeBox(w, "Shelf", {0, 0}, {2, 0.2f});
  GameObject* box = MakeBox(w, "Box", {0, 0.6f}, {0.5f, 0.5f});
  auto* rb = box->AddComponent<Rigidbody2D>();
  RunFor(w, 3.0f);
  ASSERT_FALSE(rb->IsAwake());  // at rest long enough for Box2D to put it to sleep
  float y = box->transform().position().y;
  // Box2D does not simulate a sleeping body until something wakes it. Moving the support through
  // its transform must do so, or the box would hang in the air.
  shelf->transform().SetLocalPosition(Vec2{5, 0});
  RunFor(w, 0.5f);
  EXPECT_LT(box->transform().position().y, y - 0.5f);
}

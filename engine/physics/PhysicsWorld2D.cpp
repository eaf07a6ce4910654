/*
 * Runs Box2D for one world and keeps it in step with the scene. A GameObject that registers a
 * collider or a rigidbody gets one Entry holding one Box2D body, which its colliders share. A
 * fixed step pushes transforms into the bodies, prepares requested moves, steps Box2D, writes
 * poses back, looks for trigger overlaps and delivers events. Contact callbacks and the trigger
 * pass just append to a queue; FlushEvents calls the game's handlers later, when the structures
 * are consistent again, because handlers may add or remove colliders. Queries sync the transforms
 * first, so they see moves made since the last step.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

constexpr float kMaxRay = 10000.0f;  // "infinite" rays stop here, far beyond any screen
constexpr float kPosEps = 1e-6f;
constexpr float kAngleEps = 1e-4f;  // degrees
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr size_t kMaxEventsPerFlush = 100000;  // a callback loop that feeds itself stops here

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
// Signed shortest turn from b to a, in degrees: for a = 350 and b = 10 the difference of 340
// becomes -20.
float AngleDiff(float a, float b) { return std::remainder(a - b, 360.0f); }
Collider2D* ColliderOf(const b2Fixture* f) {
  // GetUserData is not const in this Box2D.
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
// An out-of-range layer counts as 0, which keeps the shifts and the collide[] index valid.
int LayerOf(const GameObject* g) {
  int l = g->layer();
  return l < 0 || l > 31 ? 0 : l;
}
// A box around a point, small enough to find only what holds it.
b2AABB PointBox(const b2Vec2& p) {
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  return box;
}
// The mask is shifted as unsigned, because kAllLayers is negative as an int.
bool InMask(int layer, int mask) { return ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0; }

enum class EventKind : uint8_t {
  TriggerEnter,
  TriggerStay,
  TriggerExit,
  CollisionEnter,
  CollisionExit
};

// One queued callback. It holds Refs because either collider may be gone by the time it is
// delivered, and it copies the contact data because a b2Contact cannot be relied on after its
// callback.
struct PhysicsEvent {
  PhysicsEvent(EventKind k, Collider2D* a_, Collider2D* b_) : kind(k), a(a_), b(b_) {}
  EventKind kind;
  Ref<Collider2D> a, b;
  Vec2 normal;            // from a towards b
  Vec2 relativeVelocity;  // a's velocity minus b's
  int pointCount = 0;
  Vec2 points[b2_maxManifoldPoints];
};

// Collects the fixtures whose fat bounds meet a box.
class FixtureQuery : public b2QueryCallback {
 public:
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

// One raw result from Box2D, not yet checked against the layer mask; fraction is measured along
// the ray that was cast.
struct RayHit {
  b2Fixture* fixture;
  b2Vec2 point, normal;
  float fraction;
};
class RayQuery : public b2RayCastCallback {
 public:
  std::vector<RayHit> hits;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    hits.push_back({f, p, n, fraction});
    return 1.0f;  // keep going: filtering and ordering happen afterwards
  }
};

}  // namespace

// The body of one GameObject with what is attached to it. Its address is stored in the body's user
// data and in byObject, so entries are held by unique_ptr and stay put when the vector grows.
struct PhysicsWorld2D::Entry {
  GameObject* go = nullptr;
  b2Body* body = nullptr;
  Rigidbody2D* rb = nullptr;
  std::vector<Collider2D*> colliders;
  Vec2 syncedPos;  // the transform pose that matches the body
  float syncedAngle = 0;
  b2Vec2 stepPos;  // the body pose before the step
  float stepAngle = 0;
  int layer = 0;
  bool moving = false;  // a MovePosition is being carried out this step
  bool turning = false;
  b2Vec2 savedVelocity;
  float savedAngularVelocity = 0;
};

struct PhysicsWorld2D::Impl : public b2ContactListener, public b2ContactFilter {
  explicit Impl(PhysicsWorld2D& o) : owner(o), b2(b2Vec2(0.0f, -9.81f)) {
    // All bits set: at the start every layer collides with every other and with itself.
    std::fill(std::begin(collide), std::end(collide), ~0u);
    b2.SetContactListener(this);
    b2.SetContactFilter(this);
  }
  ~Impl() override {
    b2.SetContactListener(nullptr);
    b2.SetContactFilter(nullptr);
  }

  PhysicsWorld2D& owner;
  b2World b2;
  std::vector<std::unique_ptr<Entry>> entries;  // creation order keeps callbacks deterministic
  std::unordered_map<GameObject*, Entry*> byObject;
  // Bit b of collide[a] says whether layers a and b collide. IgnoreLayerCollision writes both
  // directions, so the table stays symmetric and the order of the arguments does not matter.
  uint32_t collide[32];
  std::vector<PhysicsEvent> queue;
  bool delivering = false;

  struct TriggerPair {
    Ref<Collider2D> a, b;  // a has the lower serial
    uint32_t stamp = 0;
  };
  // Keyed by the two serials, lower first, so a pair has one record whichever side finds it. The
  // ordered map makes the order of Exit events depend on creation order and not on addresses.
  std::map<std::pair<uint32_t, uint32_t>, TriggerPair> triggers;
  uint32_t stamp = 0;

  bool LayersCollide(int a, int b) const { return (collide[a] >> b) & 1u; }

  // Box2D calls these inside its step or while destroying fixtures: they only queue.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    // Triggers are found by our own overlap pass, so Box2D never pairs them.
    if (fa->IsSensor() || fb->IsSensor()) return false;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return false;
    // Box2D remembers this answer for an existing pair, so a change of layer, table or trigger
    // flag has to be followed by Refilter.
    return LayersCollide(LayerOf(a->gameObject()), LayerOf(b->gameObject()));
  }
  void BeginContact(b2Contact* contact) override {
    QueueContact(contact, EventKind::CollisionEnter);
  }
  void EndContact(b2Contact* contact) override { QueueContact(contact, EventKind::CollisionExit); }

  void QueueContact(b2Contact* contact, EventKind kind) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    PhysicsEvent ev(kind, a, b);
    // Sampled here and not at delivery, since by then the solver may have changed the velocities.
    ev.relativeVelocity =
        FromB2(fa->GetBody()->GetLinearVelocity()) - FromB2(fb->GetBody()->GetLinearVelocity());
    if (kind == EventKind::CollisionEnter) {
      // Box2D's world normal points from fixture A to fixture B, which matches the a and b of the
      // event. Exit events skip this and carry no points.
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      ev.normal = FromB2(wm.normal);
      ev.pointCount = contact->GetManifold()->pointCount;
      for (int i = 0; i < ev.pointCount; ++i) ev.points[i] = FromB2(wm.points[i]);
    }
    queue.push_back(std::move(ev));
  }

  void QueueTrigger(EventKind kind, const TriggerPair& p) {
    queue.emplace_back(kind, p.a.get(), p.b.get());
  }

  // The result can include fixtures that miss the box, because Box2D's tree stores enlarged
  // bounds. Callers that need a true overlap test the shapes afterwards.
  std::vector<b2Fixture*> Query(const b2AABB& box) const {
    FixtureQuery q;
    b2.QueryAABB(&q, box);
    return std::move(q.found);
  }
  // The same into a list kept between steps (the trigger pass queries every trigger, every step).
  const std::vector<b2Fixture*>& QueryScratch(const b2AABB& box) {
    // Clearing keeps the capacity. The returned list is valid until the next call, so a loop over
    // it must not call QueryScratch again.
    scratch.found.clear();
    b2.QueryAABB(&scratch, box);
    return scratch.found;
  }
  FixtureQuery scratch;

  // The common filter of the ray and overlap queries. It does not look at the sensor flag, so
  // triggers are found as well as solid colliders.
  bool Accepts(const b2Fixture* f, int mask) const {
    Collider2D* c = ColliderOf(f);
    return c && f->GetBody()->IsEnabled() && InMask(LayerOf(c->gameObject()), mask);
  }

  // Finds the object's entry or creates one with a static body at the transform's present pose.
  // The synced pose starts out equal to the body's, so the next SyncEntry does not mistake
  // creation for a move. AddRigidbody applies its own settings to the body afterwards.
  Entry& GetEntry(GameObject* go) {
    auto it = byObject.find(go);
    if (it != byObject.end()) return *it->second;
    auto e = std::make_unique<Entry>();
    e->go = go;
    Transform& t = go->transform();
    e->syncedPos = t.position().xy();
    e->syncedAngle = t.worldRotationZ();
    e->layer = LayerOf(go);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(e->syncedPos);
    def.angle = e->syncedAngle * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(e.get());
    e->body = b2.CreateBody(&def);
    Entry* raw = e.get();
    entries.push_back(std::move(e));
    byObject[go] = raw;
    return *raw;
  }

  Entry* FindEntry(GameObject* go) {
    auto it = byObject.find(go);
    return it == byObject.end() ? nullptr : it->second;
  }

  // Frees the entry, so the caller must not use e afterwards. The map is cleared first because its
  // key is read from e. Callers do this once neither colliders nor a rigidbody remain.
  void DestroyEntry(Entry* e) {
    b2.DestroyBody(e->body);
    byObject.erase(e->go);
    auto it = std::find_if(entries.begin(), entries.end(),
                           [e](const std::unique_ptr<Entry>& p) { return p.get() == e; });
    if (it != entries.end()) entries.erase(it);
  }

  // The caller owns both shape objects, so the pointer in out stays valid until CreateFixture has
  // cloned the shape. The box angle is 0 because the body carries the rotation.
  static void BuildShape(const ColliderShape& s, b2PolygonShape& poly, b2CircleShape& circle,
                         b2Shape*& out) {
    if (s.kind == ColliderShape::Kind::Box) {
      poly.SetAsBox(s.halfExtents.x, s.halfExtents.y, ToB2(s.center), 0.0f);
      out = &poly;
    } else {
      circle.m_p = ToB2(s.center);
      circle.m_radius = s.radius;
      out = &circle;
    }
  }

  void CreateFixture(Entry& e, Collider2D* c) {
    ColliderShape s = c->ComputeShape();
    b2PolygonShape poly;
    b2CircleShape circle;
    b2Shape* shape = nullptr;
    BuildShape(s, poly, circle, shape);
    b2FixtureDef fd;
    fd.shape = shape;
    fd.density = 1.0f;
    fd.friction = c->friction_;
    fd.restitution = c->bounciness_;
    fd.isSensor = c->isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixture_ = e.body->CreateFixture(&fd);
    // SyncEntry compares against these two records to tell whether the fixture is out of date.
    c->built_ = s;
    c->builtTrigger_ = c->isTrigger_;
  }

  // Changes the shape in place, so contacts survive a scale tween instead of ending.
  static void ReshapeFixture(Collider2D* c, const ColliderShape& s) {
    // Box2D is not told about this edit: its broad phase keeps the old bounds until SetTransform
    // is called, and the body keeps its old mass. SyncEntry takes care of both after its loop.
    b2Shape* sh = c->fixture_->GetShape();
    if (s.kind == ColliderShape::Kind::Box && sh->GetType() == b2Shape::e_polygon) {
      static_cast<b2PolygonShape*>(sh)->SetAsBox(s.halfExtents.x, s.halfExtents.y, ToB2(s.center),
                                                 0.0f);
    } else if (s.kind == ColliderShape::Kind::Circle && sh->GetType() == b2Shape::e_circle) {
      auto* circle = static_cast<b2CircleShape*>(sh);
      circle->m_p = ToB2(s.center);
      circle->m_radius = s.radius;
    }
    c->built_ = s;
  }

  // Bodies that rest on a moved static or kinematic body must notice it has moved.
  void WakeAround(b2Body* body) {
    // The contact list still names the bodies that touched it at the old place; the query below
    // finds those near the new one. Sleeping bodies would otherwise hang in the air after their
    // support has gone.
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      // A disabled body has no broad-phase proxies, so there are no bounds for GetAABB to read.
      if (!body->IsEnabled()) break;
      for (b2Fixture* o : Query(f->GetAABB(0)))
        if (o->GetBody() != body && o->GetBody()->GetType() == b2_dynamicBody)
          o->GetBody()->SetAwake(true);
    }
  }

  // Brings the body up to date with the transform and the collider settings. The pose is compared
  // with the one last synced, not with the body, so an untouched transform does not disturb a
  // resting body.
  void SyncEntry(Entry& e) {
    Transform& t = e.go->transform();
    Vec2 pos = t.position().xy();
    float angle = t.worldRotationZ();
    // Squared lengths are compared, which avoids a square root; hence the squared tolerance.
    bool moved = (pos - e.syncedPos).SqrLength() > kPosEps * kPosEps ||
                 std::fabs(AngleDiff(angle, e.syncedAngle)) > kAngleEps;
    bool reshaped = false;
    int layer = LayerOf(e.go);
    bool relayered = layer != e.layer;
    e.layer = layer;
    for (Collider2D* c : e.colliders) {
      if (!c->fixture_) continue;
      ColliderShape s = c->ComputeShape();
      if (!(s == c->built_)) {
        ReshapeFixture(c, s);
        reshaped = true;
      }
      // Box2D copies these into a contact when it is created, so a touching pair keeps its old
      // values.
      c->fixture_->SetFriction(c->friction_);
      c->fixture_->SetRestitution(c->bounciness_);
      if (c->isTrigger_ != c->builtTrigger_) {
        c->fixture_->SetSensor(c->isTrigger_);
        c->builtTrigger_ = c->isTrigger_;
        relayered = true;
      }
      // Makes Box2D ask ShouldCollide again for pairs that were accepted or refused under the old
      // layer or trigger flag.
      if (relayered) c->fixture_->Refilter();
    }
    if (moved || reshaped) {
      // SetTransform also refreshes the fixtures' bounds in the broad phase.
      e.body->SetTransform(ToB2(pos), angle * kDeg2Rad);
      e.syncedPos = pos;
      e.syncedAngle = angle;
      if (e.body->GetType() == b2_dynamicBody)
        e.body->SetAwake(true);
      else
        WakeAround(e.body);
    }
    // The mass depends on the shape's area, and an in-place edit does not make Box2D work it out
    // again.
    if (reshaped && e.rb) e.rb->ApplyMass();
  }

  // Records the pose before the step for PostStep and turns a requested move into velocities, so
  // that the body travels there through the solver and meets what is in its way. Static bodies
  // need just the recorded pose.
  void PreStep(Entry& e, float dt) {
    b2Body* b = e.body;
    e.stepPos = b->GetPosition();
    e.stepAngle = b->GetAngle();
    Rigidbody2D* rb = e.rb;
    if (!rb || b->GetType() == b2_staticBody) return;
    b2Vec2 v = b->GetLinearVelocity();
    if (rb->movePosition_) {
      e.moving = true;
      e.savedVelocity = v;
      // The velocity that covers the distance in one step: from x = 2 to x = 2.5 with dt = 0.02 it
      // is 25 units per second.
      v = (1.0f / dt) * (ToB2(*rb->movePosition_) - e.stepPos);
      b->SetAwake(true);
    }
    if (rb->moveRotation_) {
      e.turning = true;
      e.savedAngularVelocity = b->GetAngularVelocity();
      // Turns the short way round: from 350 to 10 degrees is +20, which at dt = 0.02 is 1000
      // degrees per second, converted to radians for Box2D.
      b->SetAngularVelocity(AngleDiff(*rb->moveRotation_, e.stepAngle * kRad2Deg) * kDeg2Rad / dt);
      b->SetAwake(true);
    }
    // Comes after the move above, so a frozen axis holds against MovePosition too.
    if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
    if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
    // Setting a velocity wakes the body, so a resting one is left alone.
    if (v != b->GetLinearVelocity()) b->SetLinearVelocity(v);
  }

  // Carries the solver's result to the transform. It first ends a requested move and enforces
  // frozen axes, so that the transform receives the corrected pose.
  void PostStep(Entry& e) {
    b2Body* b = e.body;
    b2Vec2 p = b->GetPosition();
    float a = b->GetAngle();
    if (Rigidbody2D* rb = e.rb) {
      bool snap = false;
      bool kinematic = b->GetType() == b2_kinematicBody;
      if (e.moving) {
        // Contacts do not stop a kinematic body, so it is put exactly on its target to remove
        // rounding. A dynamic body may have been blocked and stays where the solver left it.
        if (kinematic) {
          p = ToB2(*rb->movePosition_);
          snap = true;
        }
        // The travel velocity was meant for this one step; left in place, the body would keep
        // flying.
        b->SetLinearVelocity(e.savedVelocity);
        rb->movePosition_.reset();
        e.moving = false;
      }
      if (e.turning) {
        if (kinematic) {
          a = *rb->moveRotation_ * kDeg2Rad;
          snap = true;
        }
        b->SetAngularVelocity(e.savedAngularVelocity);
        rb->moveRotation_.reset();
        e.turning = false;
      }
      b2Vec2 v = b->GetLinearVelocity();
      // Gravity or a contact may still have pushed the body along a frozen axis during the step,
      // so the coordinate from before it is restored and that part of the velocity is dropped.
      if ((rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) && p.x != e.stepPos.x) {
        p.x = e.stepPos.x;
        v.x = 0;
        snap = true;
      }
      if ((rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) && p.y != e.stepPos.y) {
        p.y = e.stepPos.y;
        v.y = 0;
        snap = true;
      }
      if (snap) {
        b->SetTransform(p, a);
        b->SetLinearVelocity(v);
      }
    }
    // A body that did not move leaves its transform unwritten.
    if (p == e.stepPos && a == e.stepAngle) return;
    Transform& t = e.go->transform();
    t.SetPosition(Vec3{p.x, p.y, t.position().z});
    // The change is added to the local angle instead of writing the body's angle, so the parent's
    // rotation and the local x and y angles are kept.
    float turned = (a - e.stepAngle) * kRad2Deg;
    if (turned != 0) {
      // A mirrored parent turns its children the other way.
      Transform* parent = t.parent();
      float sign = parent && parent->localToWorld().Determinant() < 0 ? -1.0f : 1.0f;
      Vec3 euler = t.localEulerAngles();
      euler.z += sign * turned;
      t.SetLocalEulerAngles(euler);
    }
    // Read back from the transform, not copied from p and a: rounding in the parent conversion
    // would otherwise look like a move to the next SyncEntry.
    e.syncedPos = t.position().xy();
    e.syncedAngle = t.worldRotationZ();
  }

  // Finds the overlaps of enabled trigger colliders at the poses after the step. A pair seen in
  // this pass gets the current stamp; a pair left with an older stamp has ended. Body types are
  // not checked, so two static objects can trigger each other.
  void TriggerPass() {
    ++stamp;
    for (auto& ep : entries) {
      Entry& e = *ep;
      if (!e.body->IsEnabled()) continue;
      for (Collider2D* c : e.colliders) {
        if (!c->fixture_ || !c->isTrigger_) continue;
        const b2Transform& xf = e.body->GetTransform();
        for (b2Fixture* f : QueryScratch(c->fixture_->GetAABB(0))) {
          Collider2D* o = ColliderOf(f);
          b2Body* ob = f->GetBody();
          // Colliders on the same body do not trigger one another.
          if (!o || o == c || ob == e.body || !ob->IsEnabled()) continue;
          if (!LayersCollide(e.layer, LayerOf(o->gameObject()))) continue;
          // The query works on enlarged bounds, so the shapes themselves decide.
          if (!b2TestOverlap(c->fixture_->GetShape(), 0, f->GetShape(), 0, xf, ob->GetTransform()))
            continue;
          bool cFirst = c->serial() < o->serial();
          auto key = cFirst ? std::make_pair(c->serial(), o->serial())
                            : std::make_pair(o->serial(), c->serial());
          // A new key means Enter, a known one Stay. With serials 3 and 7 both sides build the key
          // (3, 7). A new record has stamp 0 while the first pass already uses 1, so it is not
          // taken for one seen before.
          auto [it, added] = triggers.try_emplace(key);
          TriggerPair& p = it->second;
          if (p.stamp == stamp) continue;  // both were triggers: already seen from the other side
          p.stamp = stamp;
          if (added) {
            p.a.Reset(cFirst ? c : o);
            p.b.Reset(cFirst ? o : c);
            QueueTrigger(EventKind::TriggerEnter, p);
          } else {
            QueueTrigger(EventKind::TriggerStay, p);
          }
        }
      }
    }
    // Besides pairs that moved apart, this ends those whose layers are now ignored or that no
    // longer contain a trigger.
    for (auto it = triggers.begin(); it != triggers.end();) {
      if (it->second.stamp != stamp) {
        QueueTrigger(EventKind::TriggerExit, it->second);
        it = triggers.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Ends the collider's trigger pairs without waiting for the next pass. It just queues the Exits;
  // callers run FlushEvents after their own changes are complete.
  void EndTriggers(const Collider2D* c) {
    for (auto it = triggers.begin(); it != triggers.end();) {
      if (it->first.first == c->serial() || it->first.second == c->serial()) {
        QueueTrigger(EventKind::TriggerExit, it->second);
        it = triggers.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Calls the handlers of `self`'s object about `other`.
  void DeliverSide(const PhysicsEvent& ev, const Ref<Collider2D>& selfRef,
                   const Ref<Collider2D>& otherRef, bool selfIsA) {
    Collider2D* self = selfRef.get();
    Collider2D* other = otherRef.get();
    if (!self || !other) return;
    GameObject* go = self->gameObject();
    // Remembered before a handler runs, so the loop can tell through the table that the object is
    // gone before it touches go.
    ObjectId id = go->id();
    Collision2D col;
    bool isCollision = ev.kind == EventKind::CollisionEnter || ev.kind == EventKind::CollisionExit;
    if (isCollision) {
      col.collider = other;
      col.otherCollider = self;
      col.rigidbody = other->attachedRigidbody();
      col.gameObject = other->gameObject();
      col.transform = &other->transform();
      // The event is stored from a's side and b sees it reversed. With a left of b the normal is
      // (1, 0): a receives (-1, 0) and b receives (1, 0), both pointing away from the other
      // collider. Velocities of 3 for a and 1 for b give a +2 and b -2.
      float sign = selfIsA ? 1.0f : -1.0f;
      col.relativeVelocity = ev.relativeVelocity * sign;
      for (int i = 0; i < ev.pointCount; ++i)
        col.contacts.push_back({ev.points[i], ev.normal * -sign});
    }
    for (size_t i = 0;; ++i) {
      // A handler may deactivate or destroy either side; check before every call.
      if (ObjectTable::Lookup(id) != go || !go->activeInHierarchy() || go->pendingDestroy()) return;
      // The size is read again on each round, because a handler may add or remove components.
      if (i >= go->components().size()) return;
      other = otherRef.get();
      if (!other) return;
      Component* comp = go->components()[i].get();
      if (comp->destroyed()) continue;
      // The handler interface is separate from Component, so this casts across to it and gives
      // null for components that do not implement it.
      auto* h = dynamic_cast<IPhysicsHandler2D*>(comp);
      if (!h) continue;
      switch (ev.kind) {
        case EventKind::TriggerEnter:
          h->OnTriggerEnter2D(other);
          break;
        case EventKind::TriggerStay:
          h->OnTriggerStay2D(other);
          break;
        case EventKind::TriggerExit:
          h->OnTriggerExit2D(other);
          break;
        case EventKind::CollisionEnter:
          h->OnCollisionEnter2D(col);
          break;
        case EventKind::CollisionExit:
          h->OnCollisionExit2D(col);
          break;
      }
    }
  }
};

// ---- the world service --------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D(World& world) : world_(world), impl_(std::make_unique<Impl>(*this)) {
  // Registers for the fixed step, which arrives through OnPhase; the destructor undoes it.
  world_.AddSystem(Phase::FixedStep, this);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  world_.RemoveSystem(this);
  // Components that outlive the service (never in a normal world) must not touch it.
  for (auto& e : impl_->entries) {
    for (Collider2D* c : e->colliders) {
      c->fixture_ = nullptr;
      c->physics_ = nullptr;
    }
    if (e->rb) {
      e->rb->body_ = nullptr;
      e->rb->physics_ = nullptr;
    }
  }
}

Vec2 PhysicsWorld2D::gravity() const { return FromB2(impl_->b2.GetGravity()); }
void PhysicsWorld2D::SetGravity(Vec2 g) { impl_->b2.SetGravity(ToB2(g)); }

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::LogError("IgnoreLayerCollision: layers must be 0-31, got " + std::to_string(a) +
                    " and " + std::to_string(b));
    return;
  }
  uint32_t* m = impl_->collide;
  // For layers 2 and 5 this changes bit 5 of row 2 and bit 2 of row 5.
  if (ignore) {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
  // Existing contacts were accepted under the old table and have to be checked again.
  for (auto& e : impl_->entries)
    for (Collider2D* c : e->colliders)
      if (c->fixture_) c->fixture_->Refilter();
}

// An out-of-range layer reads as ignored, because LayersCollide returns false for it.
bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

bool PhysicsWorld2D::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return impl_->LayersCollide(a, b);
}

size_t PhysicsWorld2D::bodyCount() const { return impl_->entries.size(); }
b2World& PhysicsWorld2D::box2d() { return impl_->b2; }

// Adds a fixture to the object's shared body and has the rigidbody, if there is one, update its
// mass. Nothing is delivered here: contacts and trigger overlaps of the new fixture are found in a
// later step.
void PhysicsWorld2D::AddCollider(Collider2D* c) {
  Entry& e = impl_->GetEntry(c->gameObject());
  c->physics_ = this;
  impl_->CreateFixture(e, c);
  e.colliders.push_back(c);
  if (e.rb) e.rb->ApplyMass();
}

// The trigger Exits are queued and the fixture destroyed while the collider is still linked, since
// EndContact reads it from the fixture. Handlers run last, when the lists no longer mention it; e
// may have been freed by then.
void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
  Entry* e = impl_->FindEntry(c->gameObject());
  impl_->EndTriggers(c);
  if (e && c->fixture_) e->body->DestroyFixture(c->fixture_);  // ends its contacts
  c->fixture_ = nullptr;
  c->physics_ = nullptr;
  if (e) {
    auto& v = e->colliders;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    // The body goes when its last user goes; a rigidbody without colliders keeps it.
    if (v.empty() && !e->rb)
      impl_->DestroyEntry(e);
    else if (e->rb)
      e->rb->ApplyMass();
  }
  FlushEvents();
}

// Makes the object's body, new or already made for its colliders, follow this rigidbody.
// ApplySettings needs body_, so the links are set first. An ignored second component is not linked
// to the body.
void PhysicsWorld2D::AddRigidbody(Rigidbody2D* rb) {
  Entry& e = impl_->GetEntry(rb->gameObject());
  if (e.rb && e.rb != rb) {
    Debug::LogWarning("'" + rb->gameObject()->Path() +
                      "' has two Rigidbody2D; the second is ignored");
    return;
  }
  e.rb = rb;
  rb->physics_ = this;
  rb->body_ = e.body;
  rb->ApplySettings();
  FlushEvents();
}

void PhysicsWorld2D::RemoveRigidbody(Rigidbody2D* rb) {
  Entry* e = impl_->FindEntry(rb->gameObject());
  // The velocities are saved in the component, the angular one in degrees, because the body is
  // about to be destroyed or made static, which zeroes them.
  if (rb->body_) {
    rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * kRad2Deg;
  }
  rb->body_ = nullptr;
  rb->physics_ = nullptr;
  // A second rigidbody that was ignored ends here and leaves the entry to its owner.
  if (!e || e->rb != rb) return;
  e->rb = nullptr;
  if (e->colliders.empty()) {
    impl_->DestroyEntry(e);
  } else {
    // The colliders stay, as a static body.
    for (Collider2D* c : e->colliders) impl_->EndTriggers(c);
    // Resets what the rigidbody may have changed. Enabling matters if it was not simulated, as its
    // colliders would otherwise stay out of the world. Trigger pairs were ended just above, so
    // those still overlapping Enter again on the next step.
    e->body->SetType(b2_staticBody);
    e->body->SetEnabled(true);
    e->body->SetGravityScale(1);
    e->body->SetFixedRotation(false);
  }
  FlushEvents();
}

void PhysicsWorld2D::SetSimulated(Rigidbody2D* rb, bool simulated) {
  Entry* e = impl_->FindEntry(rb->gameObject());
  // Nothing happens if the state is already right or the body belongs to another component.
  if (!e || e->rb != rb || e->body->IsEnabled() == simulated) return;
  if (!simulated)
    for (Collider2D* c : e->colliders) impl_->EndTriggers(c);
  e->body->SetEnabled(simulated);  // ends or restarts its contacts
  FlushEvents();
}

// Applies a changed trigger flag without waiting for the next sync, and records it so that
// SyncEntry does not apply it again.
void PhysicsWorld2D::RefilterCollider(Collider2D* c) {
  if (!c->fixture_) return;
  if (c->isTrigger_ != c->builtTrigger_) {
    c->fixture_->SetSensor(c->isTrigger_);
    c->builtTrigger_ = c->isTrigger_;
  }
  c->fixture_->Refilter();
}

// Delivers the queue in order, to side a first and then to side b. A call made from inside a
// handler returns at once; the loop already running reads the size again and picks up what was
// added. During a Box2D step it also returns, and the events wait for the flush at the end of
// Simulate.
void PhysicsWorld2D::FlushEvents() {
  Impl& s = *impl_;
  if (world_.shuttingDown()) {
    s.queue.clear();
    return;
  }
  if (s.delivering || s.b2.IsLocked()) return;
  s.delivering = true;
  for (size_t i = 0; i < s.queue.size(); ++i) {
    // Reached after 100000 delivered events; the clear below then discards the remainder.
    if (i == kMaxEventsPerFlush) {
      Debug::LogError("physics callbacks keep causing more callbacks; the rest are dropped");
      break;
    }
    PhysicsEvent ev = s.queue[i];  // a copy: handlers may queue more and move the vector
    s.DeliverSide(ev, ev.a, ev.b, true);
    s.DeliverSide(ev, ev.b, ev.a, false);
  }
  s.queue.clear();
  s.delivering = false;
}

// Run before a step and before queries, so that transforms edited in between are seen.
void PhysicsWorld2D::SyncTransforms() {
  for (auto& e : impl_->entries) impl_->SyncEntry(*e);
}

// The order matters: transforms reach the bodies before velocities are worked out from their
// poses, and triggers are tested at the new poses. Handlers come last because they can create or
// destroy entries, which would break the loops over them. The check on dt also protects the
// divisions in PreStep.
void PhysicsWorld2D::Simulate(float dt) {
  if (world_.shuttingDown() || dt <= 0) return;
  Impl& s = *impl_;
  SyncTransforms();
  for (auto& e : s.entries) s.PreStep(*e, dt);
  s.b2.Step(dt, kVelocityIterations, kPositionIterations);
  // Static and disabled bodies are not moved by the step, so their transforms have nothing to
  // receive.
  for (auto& e : s.entries)
    if (e->body->GetType() != b2_staticBody && e->body->IsEnabled()) s.PostStep(*e);
  s.TriggerPass();
  FlushEvents();
}

void PhysicsWorld2D::OnPhase(Phase phase) {
  if (phase == Phase::FixedStep) Simulate(world_.time().fixedDeltaTime);
}

// ---- queries ------------------------------------------------------------------------------

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                     int layerMask) {
  SyncTransforms();
  Impl& s = *impl_;
  std::vector<RaycastHit2D> out;
  Vec2 dir = direction.Normalized();
  // An infinite distance becomes kMaxRay and a negative one 0. The fraction in a hit refers to
  // this limited length: a hit 50 units along an infinite ray has distance 50 and fraction 0.005.
  float len = std::isfinite(distance) ? std::max(0.0f, distance) : kMaxRay;
  len = std::min(len, kMaxRay);
  // Box2D skips shapes that hold the ray's start; those are the first hits here.
  b2Vec2 o = ToB2(origin);
  for (b2Fixture* f : s.Query(PointBox(o)))
    if (s.Accepts(f, layerMask) && f->TestPoint(o))
      out.push_back({ColliderOf(f), origin, -dir, 0.0f, 0.0f});
  size_t inside = out.size();
  // Box2D requires a ray with some length. With a zero distance or direction, the shapes around
  // the origin are the whole result.
  if (len > 0 && dir.SqrLength() > 0) {
    RayQuery q;
    s.b2.RayCast(&q, o, ToB2(origin + dir * len));
    for (const RayHit& h : q.hits) {
      if (!s.Accepts(h.fixture, layerMask)) continue;
      Collider2D* c = ColliderOf(h.fixture);
      // Drops a ray hit on a collider already listed as holding the origin, so it is not returned
      // twice.
      bool already = std::any_of(out.begin(), out.begin() + static_cast<long>(inside),
                                 [c](const RaycastHit2D& r) { return r.collider == c; });
      if (already) continue;
      out.push_back({c, FromB2(h.point), FromB2(h.normal), h.fraction * len, h.fraction});
    }
  }
  // Box2D reports hits in no useful order. Raycast relies on the nearest being first; equal
  // distances fall back to creation order, which keeps the result repeatable.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->serial() < b.collider->serial();
  });
  return out;
}

RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  auto all = RaycastAll(origin, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vec2 point, float radius, int layerMask) {
  SyncTransforms();
  Impl& s = *impl_;
  std::vector<Collider2D*> out;
  // A negative radius counts as 0, which tests the bare point.
  radius = std::max(radius, 0.0f);
  b2CircleShape circle;
  circle.m_p = ToB2(point);
  circle.m_radius = radius;
  // The circle's centre is already in world coordinates, so it needs no transform of its own.
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  box.lowerBound = circle.m_p - b2Vec2(radius, radius);
  box.upperBound = circle.m_p + b2Vec2(radius, radius);
  for (b2Fixture* f : s.Query(box)) {
    if (!s.Accepts(f, layerMask)) continue;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
      out.push_back(ColliderOf(f));
  }
  return out;
}

// Returns the first match in Box2D's query order, which need not be the nearest one.
Collider2D* PhysicsWorld2D::OverlapCircle(Vec2 point, float radius, int layerMask) {
  auto all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

// The tiny box gathers candidates cheaply and TestPoint decides on the exact shape. The list is in
// query order, unsorted.
std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vec2 point, int layerMask) {
  SyncTransforms();
  Impl& s = *impl_;
  std::vector<Collider2D*> out;
  b2Vec2 p = ToB2(point);
  for (b2Fixture* f : s.Query(PointBox(p)))
    if (s.Accepts(f, layerMask) && f->TestPoint(p)) out.push_back(ColliderOf(f));
  return out;
}

// Where colliders overlap at the point, query order decides which one is returned, not serial or
// layer.
Collider2D* PhysicsWorld2D::OverlapPoint(Vec2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace eng

#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {
thread_local World* g_current = nullptr;
// Worlds alive on this thread: a scope never restores one that died while it was open.
thread_local std::vector<World*> g_live;
bool IsLive(World* w) { return w && std::find(g_live.begin(), g_live.end(), w) != g_live.end(); }
}  // namespace

World* World::Current() { return g_current; }
World::Scope::Scope(World& w) : prev_(g_current) { g_current = &w; }
World::Scope::~Scope() { g_current = IsLive(prev_) ? prev_ : nullptr; }

World::World() {
  g_live.push_back(this);
  if (!g_current) g_current = this;
}

World::~World() {
  World* prev = g_current;
  g_current = this;
  // Objects first (their OnDestroy may still use services), then services, newest first.
  destroying_ = true;
  auto roots = roots_;
  stepping_ = true;
  for (GameObject* r : roots) DestroyNow(r);
  roots_.clear();
  stepping_ = false;
  FreeGraveyard();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
    auto s = services_.find(*it);
    if (s != services_.end()) {
      s->second.del(s->second.ptr);
      services_.erase(s);
    }
  }
  g_live.erase(std::remove(g_live.begin(), g_live.end(), this), g_live.end());
  g_current = (prev == this || !IsLive(prev)) ? nullptr : prev;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto* obj = new GameObject(this, std::move(name));
  ++objectCount_;
  if (parent) {
    obj->parent_ = parent;
    parent->children_.push_back(obj);
    obj->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(obj);
    obj->activeInHierarchy_ = true;
  }
  if (batching() &&
      (!parent || std::find(batchRoots_.begin(), batchRoots_.end(), parent) == batchRoots_.end())) {
    // Only the topmost new objects are remembered; their subtrees wake with them.
    bool underNew = false;
    for (GameObject* p = parent; p; p = p->parent_)
      if (std::find(batchRoots_.begin(), batchRoots_.end(), p) != batchRoots_.end()) {
        underNew = true;
        break;
      }
    if (!underNew) batchRoots_.push_back(obj);
  }
  return obj;
}

void World::RegisterComponent(Component* c) { live_.push_back(c); }

void World::RemoveRoot(GameObject* obj) {
  auto it = std::find(roots_.begin(), roots_.end(), obj);
  if (it != roots_.end()) roots_.erase(it);
}

World::Batch::Batch(World& w) : w_(w) { ++w_.batchDepth_; }
World::Batch::~Batch() {
  if (--w_.batchDepth_ == 0) w_.EndBatch();
}

void World::WakeTree(GameObject* g) {
  if (!g->activeInHierarchy() || g->pendingDestroy()) return;
  // The children as they were before Awake, which may add or move objects. One stack serves
  // the whole walk, so waking a tree allocates nothing once it has grown.
  size_t base = wakeStack_.size();
  wakeStack_.insert(wakeStack_.end(), g->children().begin(), g->children().end());
  size_t end = wakeStack_.size();
  g->AwakeAndEnable();
  for (size_t i = base; i < end; ++i)
    if (GameObject* ch = wakeStack_[i]; ch->parent() == g) WakeTree(ch);
  wakeStack_.resize(base);
}

void World::EndBatch() {
  auto roots = std::move(batchRoots_);
  batchRoots_.clear();
  for (GameObject* r : roots)
    if (ObjectTable::Lookup(r->id()) == r) WakeTree(r);
  auto wake = std::move(batchWake_);
  batchWake_.clear();
  for (ObjectId id : wake)
    if (GameObject* g = ObjectTable::Lookup(id)) WakeTree(g);
}

void World::Destroy(GameObject* obj) {
  if (!obj || obj->pendingDestroy_) return;
  obj->pendingDestroy_ = true;
  destroyQueue_.push_back(obj->id_);
}

void World::DestroyImmediate(GameObject* obj) {
  if (!obj) return;
  if (!obj->pendingDestroy_) obj->pendingDestroy_ = true;
  DestroyNow(obj);
}

void World::DestroyNow(GameObject* obj) {
  // Detach first so look-ups during callbacks no longer see it.
  if (obj->parent_) {
    auto& sib = obj->parent_->children_;
    auto it = std::find(sib.begin(), sib.end(), obj);
    if (it != sib.end()) sib.erase(it);
    obj->parent_ = nullptr;
  } else {
    RemoveRoot(obj);
  }
  // Collect the subtree, parent before children.
  std::vector<GameObject*> all{obj};
  for (size_t i = 0; i < all.size(); ++i)
    for (GameObject* ch : all[i]->children_) all.push_back(ch);
  for (GameObject* g : all) {
    g->pendingDestroy_ = true;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
    g->activeInHierarchy_ = false;
  }
  for (GameObject* g : all)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->awoken_ && !c->destroyed_) c->OnDestroy();
      c->destroyed_ = true;
    }
  liveHasHoles_ = true;
  // Refs read null from here on; the memory goes once the update list no longer points at it.
  for (GameObject* g : all) {
    ObjectTable::Unregister(g->id_);
    g->children_.clear();
    graveyard_.push_back(g);
  }
  if (!stepping_) FreeGraveyard();
}

void World::FreeGraveyard() {
  if (liveHasHoles_) {
    live_.erase(std::remove_if(live_.begin(), live_.end(),
                               [](Component* c) { return c == nullptr || c->destroyed_; }),
                live_.end());
    liveHasHoles_ = false;
  }
  for (GameObject* g : graveyard_) {
    delete g;
    --objectCount_;
  }
  graveyard_.clear();
}

void World::FlushDestroyed() {
  // Destruction callbacks may destroy more objects; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : queue) {
      // Objects already gone with an earlier subtree no longer resolve.
      if (GameObject* g = ObjectTable::Lookup(id)) DestroyNow(g);
    }
  }
}

GameObject* World::Find(std::string_view nameOrPath, bool includeInactive) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    size_t slash = nameOrPath.find('/');
    std::string_view head = nameOrPath.substr(0, slash);
    for (GameObject* r : roots_) {
      if (r->name_ != head || (!includeInactive && !r->activeInHierarchy_)) continue;
      GameObject* g = r->Find(nameOrPath.substr(slash + 1));
      if (g && (includeInactive || g->activeInHierarchy_)) return g;
    }
    return nullptr;
  }
  for (GameObject* r : roots_) {
    if (r->pendingDestroy_ || (!includeInactive && !r->activeInHierarchy_)) continue;
    if (r->name_ == nameOrPath) return r;
    if (GameObject* g = r->FindDeep(nameOrPath, includeInactive)) return g;
  }
  return nullptr;
}

static void CollectTag(GameObject* g, std::string_view tag, bool includeInactive,
                       std::vector<GameObject*>& out) {
  if (g->pendingDestroy() || (!includeInactive && !g->activeInHierarchy())) return;
  if (g->tag() == tag) out.push_back(g);
  for (GameObject* ch : g->children()) CollectTag(ch, tag, includeInactive, out);
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<GameObject*> out;
  for (GameObject* r : roots_) CollectTag(r, tag, includeInactive, out);
  return out;
}

void World::AddSystem(Phase phase, WorldSystem* system) {
  systems_[static_cast<int>(phase)].push_back(system);
}

void World::RemoveSystem(WorldSystem* system) {
  for (auto& v : systems_) v.erase(std::remove(v.begin(), v.end(), system), v.end());
}

void World::RunUpdate(bool late) {
  size_t n = live_.size();  // components added during this pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (!c || (late ? c->noLateUpdate_ : c->noUpdate_)) continue;  // only set once started
    if (!c->enabled_ || c->destroyed_ || !c->awoken_ || !c->go_->activeInHierarchy_) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      if (!live_[i] || !c->isActiveAndEnabled()) continue;
    }
    if (late)
      c->LateUpdate();
    else
      c->Update();
  }
}

void World::StartPending() {
  Scope scope(*this);
  size_t n = live_.size();  // components added by a Start wait, as in a frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (!c || c->started_ || !c->enabled_ || c->destroyed_ || !c->awoken_ ||
        !c->go_->activeInHierarchy_)
      continue;
    c->started_ = true;
    c->Start();
  }
}

void World::RunFixedUpdate() {
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (!c || c->noFixedUpdate_ || !c->started_ || !c->isActiveAndEnabled()) continue;
    c->FixedUpdate();
  }
}

void World::Step(float unscaledDt) {
  Scope scope(*this);
  stepping_ = true;
  if (unscaledDt < 0) unscaledDt = 0;
  time_.unscaledDeltaTime = unscaledDt;
  time_.deltaTime = unscaledDt * time_.timeScale;
  time_.unscaledTime += unscaledDt;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  auto run = [this](Phase p) {
    // A copy, as a system may remove itself; on the stack for the usual few, so a frame
    // allocates nothing here.
    const auto& list = systems_[static_cast<int>(p)];
    WorldSystem* local[8];
    std::vector<WorldSystem*> more;
    WorldSystem** systems = local;
    if (list.size() <= std::size(local)) {
      std::copy(list.begin(), list.end(), local);
    } else {
      more = list;
      systems = more.data();
    }
    for (size_t i = 0, n = list.size(); i < n; ++i) systems[i]->OnPhase(p);
  };

  run(Phase::Input);
  // Fixed steps catch game time up, a bounded number per frame so a stall cannot snowball.
  int steps = 0;
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9 && steps < 8) {
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunFixedUpdate();
    run(Phase::FixedStep);
    time_.inFixedStep = false;
    ++steps;
  }
  if (steps == 8) time_.fixedTime = time_.time;
  RunUpdate(false);
  run(Phase::Routines);
  run(Phase::Tweens);
  run(Phase::Timers);
  RunUpdate(true);
  run(Phase::EndOfFrame);
  FlushDestroyed();
  stepping_ = false;
  FreeGraveyard();
}

}  // namespace eng

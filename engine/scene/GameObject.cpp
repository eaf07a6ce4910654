/*
 * Implements the object tree: ids that go stale with their object, component callbacks,
 * re-parenting and lookup by name. Changes to an object's own flag or parent pass through
 * RefreshActive, which works out the effective active state, runs or defers the callbacks and
 * carries the result down to the children. Per-component flags record which callbacks have run, so
 * activation can be repeated or interrupted by a callback. While the world is batching, waking is
 * handed to it instead of happening at once.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace eng {

// ---- object table -------------------------------------------------------------------------

std::vector<uint32_t>& ObjectTable::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}
// Takes the most recently freed slot, or appends one. The generation rises both here and in
// Unregister: if an object held generation 5, freeing makes it 6 and the next owner gets 7, so the
// old id matches neither state.
ObjectId ObjectTable::Register(GameObject* obj) {
  auto& s = Slots();
  auto& f = FreeList();
  uint32_t index;
  if (!f.empty()) {
    index = f.back();
    f.pop_back();
  } else {
    index = static_cast<uint32_t>(s.size());
    s.push_back({});
  }
  Slot& slot = s[index];
  slot.obj = obj;
  // A wrapped counter skips 0, so no registered id has generation 0.
  if (++slot.gen == 0) slot.gen = 1;
  return {index, slot.gen};
}
void ObjectTable::Unregister(ObjectId id) {
  auto& s = Slots();
  // A stale or repeated id stops here, otherwise one slot could enter the free list twice and be
  // given to two objects.
  if (id.index >= s.size() || s[id.index].gen != id.gen) return;
  s[id.index].obj = nullptr;
  if (++s[id.index].gen == 0) s[id.index].gen = 1;
  FreeList().push_back(id.index);
}

// Reads the flag through the pointer, so the component's memory must still exist.
bool ComponentAlive(const Component* c) { return c && !c->destroyed_; }
ObjectId ComponentOwnerId(const Component* c) { return c && c->go_ ? c->go_->id() : ObjectId{}; }
ObjectId GameObjectId(const GameObject* g) { return g ? g->id() : ObjectId{}; }

// ---- component ----------------------------------------------------------------------------

Transform& Component::transform() const { return go_->transform(); }
// Valid only once the component is attached, as go_ is not checked.
World& Component::world() const { return go_->world(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && go_ && go_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored even when no callback may run yet; AwakeAndEnable reads it when the object
  // wakes.
  if (!go_ || !go_->activeInHierarchy() || !awoken_ || destroyed_) return;
  if (enabled && !enabledCalled_) {
    // Set before the call, so that an OnEnable which disables its own component gets the matching
    // OnDisable.
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

// ---- game object --------------------------------------------------------------------------

GameObject::GameObject(World* world, std::string name)
    : world_(world), transform_(this), name_(std::move(name)) {
  id_ = ObjectTable::Register(this);
}

GameObject::~GameObject() { ObjectTable::Unregister(id_); }

// Takes ownership; the returned pointer is only borrowed. The owner is set before Awake, which may
// already use the object and its world.
Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->go_ = this;
  components_.push_back(std::move(c));
  world_->RegisterComponent(raw);
  if (activeInHierarchy_ && world_->batching()) world_->DeferWake(this);
  if (activeInHierarchy_ && !world_->batching()) {
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or removed the component or deactivated the object, so all three are
    // read again.
    if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy_) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
    }
  }
  return raw;
}

// OnDisable comes before OnDestroy, and each runs only if its counterpart did. The entry stays in
// the list, so index loops in progress keep their place.
void GameObject::RemoveComponent(Component* c) {
  if (!c || c->go_ != this || c->destroyed_) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;  // freed with its object; Refs read null from now on
  world_->liveHasHoles_ = true;
}

// Wakes and enables one component before going on to the next. If a callback deactivates the
// object the loop stops, and the components not reached are woken at the next activation. A
// disabled component still gets Awake, but no OnEnable.
void GameObject::AwakeAndEnable() {
  // Components may be added while we iterate; index loop sees them (and they ran already).
  for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_ && !c->destroyed_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
}

void GameObject::RefreshActive(bool parentActive) {
  // An object with its own flag set is still inactive under an inactive parent.
  bool now = parentActive && activeSelf_ && !pendingDestroy_;
  if (pendingDestroy_ && !activeInHierarchy_) return;
  if (now == activeInHierarchy_) {
    // Children may still differ (their own activeSelf did not change), nothing to do.
    return;
  }
  // Stored before the callbacks, so they already see the new state.
  activeInHierarchy_ = now;
  if (now) {
    if (!world_->batching())
      AwakeAndEnable();
    else
      world_->DeferWake(this);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  // Copy: callbacks may re-parent children.
  auto kids = children_;
  // Passes the stored state rather than `now`, since a callback may have switched this object
  // again.
  for (GameObject* ch : kids)
    if (ch->parent_ == this) ch->RefreshActive(activeInHierarchy_);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root counts as having an active parent.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Debug::LogError("SetParent: '" + name_ + "' cannot become a child of its own descendant");
    return;
  }
  // Read before relinking, while the old parent still determines the world position.
  Affine worldMap = transform_.localToWorld();
  float worldZ = transform_.position().z;
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  } else {
    world_->RemoveRoot(this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    world_->roots_.push_back(this);
  }
  transform_.dirty_ = false;  // force the subtree to be marked
  transform_.MarkDirty();
  if (worldPositionStays) {
    // Local map that keeps the world map: L = P^-1 * W, split again into rotation and scale,
    // keeping the sign of x that the object had (a mirrored object stays mirrored by scale).
    Affine local = parent_ ? parent_->transform_.worldToLocal() * worldMap : worldMap;
    Vec3 e = transform_.localEuler_;
    Vec3 ls = transform_.localScale_;
    // Example with no x or y tilt: a = 0, b = 2 and determinant 6 give sx = 2, rot = 90 and sy =
    // 3. Had the old x scale been negative, the same map would give -2, -90 and -3.
    float sx = std::sqrt(local.a * local.a + local.b * local.b) * (ls.x < 0 ? -1.0f : 1.0f);
    float rot = e.z, sy = ls.y;
    // With almost no width the angle cannot be recovered, so the old rotation and y scale stay.
    if (std::fabs(sx) > 1e-9f) {
      rot = std::atan2(local.b / sx, local.a / sx) * kRad2Deg;
      sy = local.Determinant() / sx;
    }
    // Tilt about y narrows the flat map's width, and tilt about x its height, so the cosines are
    // divided out. At y = 60 the cosine is 0.5 and a measured 1 becomes a scale of 2; near 90 the
    // division is skipped.
    float cy = std::cos(e.y * kDeg2Rad), cx = std::cos(e.x * kDeg2Rad);
    if (std::fabs(cy) > 1e-6f) sx /= cy;
    if (std::fabs(cx) > 1e-6f) sy /= cx;
    transform_.localScale_ = {sx, sy, ls.z};
    transform_.localEuler_ = {e.x, e.y, rot};
    float parentZ = parent_ ? parent_->transform_.position().z : 0.0f;
    const bool mirrored = parent_ && parent_->transform_.rightToLeft();
    // Depth lies outside the flat map and is a plain difference: world 5 under a parent at 2 gives
    // 3. Under a right-to-left parent the stored x has the opposite sign.
    transform_.localPosition_ = {mirrored ? -local.tx : local.tx, local.ty, worldZ - parentZ};
    transform_.dirty_ = false;
    transform_.MarkDirty();
  }
  // Last, so that callbacks see the new parent and the final transform.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

int GameObject::GetSiblingIndex() const {
  const auto& sib = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find(sib.begin(), sib.end(), this);
  return static_cast<int>(it - sib.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& sib = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find(sib.begin(), sib.end(), this);
  if (it == sib.end()) return;
  sib.erase(it);
  // The index counts positions after removal: moving A to 2 in A, B, C gives B, C, A. Values out
  // of range go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

// Matches one path part per level among direct children, inactive ones included. The first child
// with the name is taken with no backtracking: if only a second "a" holds "b", "a/b" gives null.
// An empty path also gives null.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* ch : cur->children_)
      if (!ch->pendingDestroy_ && ch->name_ == part) {
        next = ch;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// Depth first: a match below the first child beats a later direct child. Skipping a child skips
// its whole branch.
GameObject* GameObject::FindDeep(std::string_view name, bool includeInactive) const {
  for (GameObject* ch : children_) {
    if (ch->pendingDestroy_ || (!includeInactive && !ch->activeInHierarchy_)) continue;
    if (ch->name_ == name) return ch;
    if (GameObject* g = ch->FindDeep(name, includeInactive)) return g;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

// An object is not its own descendant, which is why SetParent tests for itself separately.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

}  // namespace eng

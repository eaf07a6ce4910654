/*
 * Recycles copies of a prototype object. Every copy made stays listed in one list, and released
 * ones are also listed as idle, from where Get takes them before it clones anew.
 */
#include "levels/kit/Pool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Clone.h"
#include "engine/scene/GameObject.h"

namespace levelkit {

Pool::Pool(eng::GameObject* prototype, eng::GameObject* parent)
    : prototype_(prototype),
      parent_(parent      ? parent
              : prototype ? prototype->parent()
                          : nullptr) {}

eng::GameObject* Pool::Get() {
  eng::GameObject* proto = prototype_.get();
  if (!proto) {
    eng::Debug::LogError("levelkit::Pool: no prototype to copy (missing or destroyed)");
    return nullptr;
  }
  eng::GameObject* copy = nullptr;
  // Idle copies may have been destroyed meanwhile; their empty references are dropped until a live
  // one turns up.
  while (!copy && !idle_.empty()) {
    copy = idle_.back().get();
    idle_.pop_back();
  }
  if (!copy) {
    copy = eng::CloneObject(proto, parent_.get());
    if (!copy) return nullptr;
    made_.emplace_back(copy);
    if (onCreate) onCreate(copy);
  }
  // A recycled copy may have been moved, turned or scaled; only these three are restored here.
  const eng::Transform& from = proto->transform();
  eng::Transform& to = copy->transform();
  to.SetLocalPosition(from.localPosition());
  to.SetLocalEulerAngles(from.localEulerAngles());
  to.SetLocalScale(from.localScale());
  copy->SetActive(true);
  return copy;
}

void Pool::Release(eng::GameObject* copy) {
  if (!copy) return;
  bool ours = std::any_of(made_.begin(), made_.end(), [&](auto& r) { return r.get() == copy; });
  if (!ours) {
    eng::Debug::LogError("levelkit::Pool: " + copy->Path() + " is not a copy of this pool");
    return;
  }
  // Listed twice, one copy would be handed out to two callers.
  for (auto& r : idle_)
    if (r.get() == copy) return;  // released twice
  copy->SetActive(false);
  idle_.emplace_back(copy);
}

void Pool::ReleaseAll() {
  for (auto& r : made_) Release(r.get());
}

int Pool::inUse() const {
  int n = 0;
  for (auto& r : made_)
    if (r.get()) ++n;
  // Destroyed copies are skipped in both lists: five made, one of them destroyed in use, two idle
  // gives 4 - 2 = 2.
  for (auto& r : idle_)
    if (r.get()) --n;
  return n;
}

}  // namespace levelkit

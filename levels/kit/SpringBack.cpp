#include "levels/kit/SpringBack.h"

#include <memory>

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace levelkit {

[[maybe_unused]] static const bool registeredSpringBack = eng::ComponentRegistry::Register(
    "LevelKit_SpringBack",
    []() -> std::unique_ptr<eng::Component> { return std::make_unique<SpringBack>(); },
    sizeof(SpringBack));

void SpringBack::Describe(eng::Fields& f) {
  f.Field("seconds", seconds);
  f.Method<eng::GameObject*>("BeginDrag", [this](eng::GameObject* g) { BeginDrag(g); });
  f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* g) { EndDrag(g); });
}

uint64_t SpringBack::Key(const eng::GameObject* go) {
  const eng::ObjectId id = go->id();
  return uint64_t{id.index} << 32 | id.gen;
}

void SpringBack::BeginDrag(eng::GameObject* dragged) {
  if (!dragged) return;
  // A drag that begins while the last one is still on its way back starts from its true start.
  if (eng::Tweens::KillTweensOf(dragged) > 0 && starts_.count(Key(dragged))) return;
  starts_[Key(dragged)] = dragged->transform().localPosition();
}

eng::Vec3 SpringBack::StartOf(const eng::GameObject* dragged) const {
  if (!dragged) return {};
  auto it = starts_.find(Key(dragged));
  return it == starts_.end() ? dragged->transform().localPosition() : it->second;
}

void SpringBack::EndDrag(eng::GameObject* dragged) {
  if (!dragged) return;
  auto it = starts_.find(Key(dragged));
  if (it == starts_.end()) return;  // no begin seen: nothing to go back to
  const eng::Vec3 start = it->second;
  if (accepts && accepts(dragged)) {
    starts_.erase(it);
    return;
  }
  const eng::Vec3 now = dragged->transform().localPosition();
  if (now.x == start.x && now.y == start.y && now.z == start.z) return;
  if (onSpringBack) onSpringBack(dragged);
  // The start is kept: a drag begun while it is on its way back still belongs there.
  if (seconds > 0)
    eng::Tweens::LocalMove(dragged, start, seconds);
  else
    dragged->transform().SetLocalPosition(start);
}

}  // namespace levelkit

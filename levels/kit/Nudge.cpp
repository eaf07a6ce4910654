#include "levels/kit/Nudge.h"

#include <memory>

#include "core/BaseLevel.h"
#include "core/GameLinks.h"
#include "engine/scene/GameObject.h"

namespace levelkit {

[[maybe_unused]] static const bool registeredNudge = eng::ComponentRegistry::Register(
    "LevelKit_Nudge",
    []() -> std::unique_ptr<eng::Component> { return std::make_unique<NudgeOnTap>(); },
    sizeof(NudgeOnTap));

void Nudge(eng::GameObject* go) {
  if (!go) return;
  for (eng::GameObject* g = go; g; g = g->parent())
    if (auto* level = g->GetComponent<BaseLevel>()) {
      // After the win the level is on its way out; a late tap has nothing to say.
      if (level->rightAnswered()) return;
      break;
    }
  gamelinks::NudgeEffect(go);
}

}  // namespace levelkit

/*
 * Hands out effects from a caller-owned pool; an effect becomes reusable once something switches
 * it off, which does not happen here.
 */
#include "toolkit/HitEffects.h"

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace hiteffects {

eng::GameObject* Show(eng::World& world, std::vector<eng::Ref<eng::GameObject>>& pool,
                      const std::string& templatePath, eng::GameObject* parent, eng::Vec3 at) {
  eng::GameObject* effect = nullptr;
  for (auto& r : pool)
    if (eng::GameObject* g = r.get(); g && !g->activeSelf()) {
      effect = g;
      break;
    }
  if (!effect) {
    // Checked only when nothing can be reused, so a filled pool works without a path.
    if (templatePath.empty()) {
      eng::Debug::LogWarning("hit effect: no template to make one from");
      return nullptr;
    }
    effect = eng::Templates::Instantiate(world, templatePath, parent);
    if (!effect) return nullptr;
    pool.emplace_back(effect);
  }
  // Placed before activation, so it never appears at its previous spot.
  effect->transform().SetPosition(at);
  effect->SetActive(true);
  return effect;
}

}  // namespace hiteffects

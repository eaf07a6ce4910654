#pragma once
// A pool of hit effects made from a template: an inactive one is reused, else a new copy joins
// the pool.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace hiteffects {

// The first inactive effect of `pool`, else a new copy of the template (a resource path) under
// `parent`, added to the pool; switched on at the world position `at`. Null without a template.
eng::GameObject* Show(eng::World& world, std::vector<eng::Ref<eng::GameObject>>& pool,
                      const std::string& templatePath, eng::GameObject* parent, eng::Vec3 at);

}  // namespace hiteffects

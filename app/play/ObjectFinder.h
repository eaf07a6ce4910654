#pragma once
// How a play script names an object: a component field that refers to it, or its name, or the
// end of its path, searched scope by scope (newest popup first, then the level, the home scene).
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace app::play {

// Within each scope a field of that name on one of its components comes before an object of
// that name; the first match wins. Only active objects count.
// includeInactive widens the search to switched-off objects (to check that one is off).
eng::GameObject* FindScriptObject(const std::vector<eng::GameObject*>& scopes,
                                  std::string_view name, bool includeInactive = false);

// The object that field NAME (or NAME = field_i, A_i_F) of some component in the tree refers to.
eng::GameObject* FindByField(eng::GameObject* root, std::string_view name,
                             bool includeInactive = false);
// An active object named NAME, or whose path ends with NAME's segments ("Parent/Child").
eng::GameObject* FindByNameOrPath(eng::GameObject* root, std::string_view name,
                                  bool includeInactive = false);

// The scopes a script's names are looked up in, in order: open popups from the newest, the
// current level, the home scene and its HUD, then every other root (a test scene, an overlay).
std::vector<eng::GameObject*> ScriptScopes(eng::World& world);
// Where a script's finger goes for an object: its centre, in design-canvas units.
eng::Vec2 ScriptPointOf(eng::World& world, eng::GameObject* g);

}  // namespace app::play

#pragma once
// Where the toolkit reaches the home scene: its root canvas and the play-area bound markers.
// Kept in one place so the callers need not know who owns them.
#include "engine/core/Math.h"

namespace eng {
class Canvas;
class World;
}  // namespace eng

namespace toolkitlinks {

// The canvas of the home scene's root object, or null when the world has no home scene.
eng::Canvas* HomeRootCanvas(eng::World& world);

// The play area in world units, from the world x of BoundLeft and BoundRight and the world y of
// BoundBottom and BoundTop of the play area; false without one.
bool PlayAreaWorldBounds(eng::World& world, eng::Rect& out);

}  // namespace toolkitlinks

#include "toolkit/ToolkitLinks.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace toolkitlinks {

// The home scene is not part of the game yet: callers fall back to the canvas the object sits
// on, which is the home scene's own canvas once levels live under it.
eng::Canvas* HomeRootCanvas(eng::World&) { return nullptr; }

bool PlayAreaWorldBounds(eng::World&, eng::Rect&) { return false; }

}  // namespace toolkitlinks

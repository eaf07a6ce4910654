/*
 * Finds the home scene's root canvas and the play area's world rectangle for a given world,
 * turning a missing link along the way into null or false.
 */
#include "toolkit/ToolkitLinks.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "shell/HomeScene.h"
#include "toolkit/PlayArea.h"

namespace toolkitlinks {

eng::Canvas* HomeRootCanvas(eng::World& world) {
  HomeScene* home = HomeScene::Current(world);
  eng::Canvas* c = home ? eng::FindCanvas(home->gameObject()) : nullptr;
  return c ? c->rootCanvas() : nullptr;
}

bool PlayAreaWorldBounds(eng::World& world, eng::Rect& out) {
  PlayArea* area = PlayArea::Current(world);
  return area && area->WorldBounds(out);
}

}  // namespace toolkitlinks

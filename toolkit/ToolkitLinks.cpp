#include "toolkit/ToolkitLinks.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "shell/HomeScene.h"

namespace toolkitlinks {

eng::Canvas* HomeRootCanvas(eng::World& world) {
  HomeScene* home = HomeScene::Current(world);
  eng::Canvas* c = home ? eng::FindCanvas(home->gameObject()) : nullptr;
  return c ? c->rootCanvas() : nullptr;
}

bool PlayAreaWorldBounds(eng::World& world, eng::Rect& out) {
  HomeScene* home = HomeScene::Current(world);
  if (!home) return false;
  eng::GameObject* l = home->BoundLeft.get();
  eng::GameObject* r = home->BoundRight.get();
  eng::GameObject* b = home->BoundBottom.get();
  eng::GameObject* t = home->BoundTop.get();
  if (!l || !r || !b || !t) return false;
  float x0 = l->transform().position().x, x1 = r->transform().position().x;
  float y0 = b->transform().position().y, y1 = t->transform().position().y;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace toolkitlinks

#include "toolkit/ToolkitLinks.h"

#include <string_view>

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace toolkitlinks {

namespace {

// The home scene belongs to the shell, which the toolkit does not build on: it is found by its
// component name, and its markers are read through the fields it declares to templates.
eng::Component* FindHomeScene(const eng::GameObject* g) {
  for (auto& c : g->components())
    if (!c->destroyed() && std::string_view(c->TypeName()) == "HomeScene") return c.get();
  for (const eng::GameObject* ch : g->children())
    if (eng::Component* c = FindHomeScene(ch)) return c;
  return nullptr;
}

eng::Component* FindHomeScene(eng::World& world) {
  for (const eng::GameObject* r : world.roots())
    if (r->activeInHierarchy())
      if (eng::Component* c = FindHomeScene(r)) return c;
  return nullptr;
}

eng::GameObject* ObjectField(const eng::Fields& f, std::string_view name) {
  const eng::FieldDesc* d = f.FindField(name);
  if (!d || d->kind != eng::FieldKind::Object) return nullptr;
  return static_cast<eng::Ref<eng::GameObject>*>(d->ptr)->get();
}

}  // namespace

eng::Canvas* HomeRootCanvas(eng::World& world) {
  eng::Component* home = FindHomeScene(world);
  eng::Canvas* c = home ? eng::FindCanvas(home->gameObject()) : nullptr;
  return c ? c->rootCanvas() : nullptr;
}

bool PlayAreaWorldBounds(eng::World& world, eng::Rect& out) {
  eng::Component* home = FindHomeScene(world);
  if (!home) return false;
  eng::Fields f;
  home->Describe(f);
  eng::GameObject* l = ObjectField(f, "BoundLeft");
  eng::GameObject* r = ObjectField(f, "BoundRight");
  eng::GameObject* b = ObjectField(f, "BoundBottom");
  eng::GameObject* t = ObjectField(f, "BoundTop");
  if (!l || !r || !b || !t) return false;
  float x0 = l->transform().position().x, x1 = r->transform().position().x;
  float y0 = b->transform().position().y, y1 = t->transform().position().y;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace toolkitlinks

/*
 * Turns the names used in play scripts into game objects, and objects into script points.
 * FindScriptObject goes through a list of scopes, normally the one from ScriptScopes, and in each
 * tries component fields before object names or paths. Both searches share Walk, a depth-first
 * descent that skips inactive subtrees unless asked otherwise. That choice is held in a
 * thread-local flag which InactiveScope sets for the length of one search.
 */
#include "app/play/ObjectFinder.h"

#include <algorithm>
#include <string>

#include "core/BaseLevel.h"
#include "core/GameController.h"
#include "engine/input/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"
#include "shell/HomeScene.h"

namespace app::play {
using eng::FieldDesc;
using eng::FieldKind;
using eng::GameObject;

namespace {

// Read by Live and Walk. Keeping it here spares the mutually recursive field matchers an extra
// parameter.
thread_local bool g_inactiveToo = false;

// A field may point at an inactive object even when its owner is active, so targets are filtered
// here as well as in Walk.
GameObject* Live(GameObject* g) {
  return g && (g_inactiveToo || g->activeInHierarchy()) ? g : nullptr;
}

// "name_7" -> 7 when `text` is `prefix` + "_" + digits; -1 otherwise.
long IndexAfter(std::string_view text, std::string_view prefix) {
  // At least two characters must follow the prefix, the underscore and one digit, which also makes
  // the index below valid.
  if (text.size() < prefix.size() + 2 || text.substr(0, prefix.size()) != prefix ||
      text[prefix.size()] != '_')
    return -1;
  long n = 0;
  for (char c : text.substr(prefix.size() + 1)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
    // Stopping above a million keeps n far from overflow however many digits follow.
    if (n > 1000000) return -1;
  }
  return n;
}

// Declared early because a record element has fields of its own, so the two matchers call each
// other.
GameObject* MatchFields(const eng::Fields& fields, std::string_view name);

GameObject* MatchField(const FieldDesc& f, std::string_view name) {
  switch (f.kind) {
    case FieldKind::Object:
      if (f.name == name) return Live(static_cast<eng::Ref<GameObject>*>(f.ptr)->get());
      return nullptr;
    case FieldKind::Component:
      if (f.name == name && f.targetObject) return Live(f.targetObject(f.ptr, 0));
      return nullptr;
    case FieldKind::ObjectArray: {
      long i = IndexAfter(name, f.name);
      auto& v = *static_cast<std::vector<eng::Ref<GameObject>>*>(f.ptr);
      if (i >= 0 && size_t(i) < v.size()) return Live(v[i].get());
      return nullptr;
    }
    case FieldKind::ComponentArray: {
      long i = IndexAfter(name, f.name);
      if (i >= 0 && f.size && size_t(i) < f.size(f.ptr) && f.targetObject)
        return Live(f.targetObject(f.ptr, size_t(i)));
      return nullptr;
    }
    case FieldKind::Records: {
      // A_i_F: element i's own field F.
      if (name.size() <= f.name.size() + 1 || name.substr(0, f.name.size()) != f.name ||
          name[f.name.size()] != '_')
        return nullptr;
      // For a field "rows" and the name "rows_2_icon", rest is "2_icon", the index is 2 and "icon"
      // is then looked up among that element's fields.
      std::string_view rest = name.substr(f.name.size() + 1);
      size_t us = rest.find('_');
      if (us == std::string_view::npos || us == 0) return nullptr;
      size_t i = 0;
      for (char c : rest.substr(0, us)) {
        if (c < '0' || c > '9') return nullptr;
        i = i * 10 + size_t(c - '0');
      }
      // The index is checked before the element is described, so an index past the end simply
      // finds nothing.
      if (!f.size || i >= f.size(f.ptr) || !f.describeElement) return nullptr;
      eng::Fields element;
      f.describeElement(f.ptr, i, element);
      return MatchFields(element, rest.substr(us + 1));
    }
    default:
      return nullptr;
  }
}

// A field that fits the name but has no usable target gives null, and the search goes on to the
// next field.
GameObject* MatchFields(const eng::Fields& fields, std::string_view name) {
  for (const auto& f : fields.fields())
    if (GameObject* g = MatchField(f, name)) return g;
  return nullptr;
}

// Compares from the last part upwards: for "Panel/Ok" the object must be Ok and its parent Panel,
// with any ancestors above. Running out of parents first is a mismatch.
bool PathEndsWith(GameObject* g, std::string_view path) {
  while (!path.empty()) {
    size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!g || g->name() != last) return false;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    g = g->parent();
  }
  return true;
}

// Tests an object before its children, so a parent wins over its descendants and an earlier
// sibling's subtree over a later one.
template <class Fn>
GameObject* Walk(GameObject* g, Fn&& fn) {
  if (!g || (!g_inactiveToo && !g->activeInHierarchy())) return nullptr;
  if (GameObject* hit = fn(g)) return hit;
  for (GameObject* ch : g->children())
    if (GameObject* hit = Walk(ch, fn)) return hit;
  return nullptr;
}

}  // namespace

struct InactiveScope {
  bool prev;
  explicit InactiveScope(bool on) : prev(g_inactiveToo) { g_inactiveToo = on; }
  // Puts back the earlier value instead of false, so nested scopes work and each return path
  // restores the flag.
  ~InactiveScope() { g_inactiveToo = prev; }
};

// Returns the object a field refers to, not the one that owns the field, so the result may lie
// outside root.
GameObject* FindByField(GameObject* root, std::string_view name, bool includeInactive) {
  InactiveScope scope(includeInactive);
  return Walk(root, [&](GameObject* g) -> GameObject* {
    for (const auto& c : g->components()) {
      if (!c || c->destroyed()) continue;
      eng::Fields fields;
      c->Describe(fields);
      if (GameObject* hit = MatchFields(fields, name)) return hit;
    }
    return nullptr;
  });
}

GameObject* FindByNameOrPath(GameObject* root, std::string_view name, bool includeInactive) {
  InactiveScope scope(includeInactive);
  // An empty path would match the first object visited, as PathEndsWith has nothing left to
  // compare.
  if (name.empty()) return nullptr;
  return Walk(root,
              [&](GameObject* g) -> GameObject* { return PathEndsWith(g, name) ? g : nullptr; });
}

// Scope order comes first: a plain name match in an early scope beats a field match in a later
// one.
GameObject* FindScriptObject(const std::vector<GameObject*>& scopes, std::string_view name,
                             bool includeInactive) {
  for (GameObject* scope : scopes) {
    if (GameObject* g = FindByField(scope, name, includeInactive)) return g;
    if (GameObject* g = FindByNameOrPath(scope, name, includeInactive)) return g;
  }
  return nullptr;
}

// Lists popups from the end of the stack, then the current level, the home scene and finally all
// roots. The roots overlap the earlier entries, so add drops repeats of the same object.
std::vector<GameObject*> ScriptScopes(eng::World& w) {
  std::vector<GameObject*> scopes;
  auto add = [&](GameObject* g) {
    if (g && std::find(scopes.begin(), scopes.end(), g) == scopes.end()) scopes.push_back(g);
  };
  auto popups = BaseScenes::openPopups(w);
  for (auto it = popups.rbegin(); it != popups.rend(); ++it)
    if (*it) add((*it)->gameObject());
  eng::World::Scope scope(w);
  if (GameController* gc = GameController::Instance())
    if (BaseLevel* level = gc->currentLevel.get()) add(level->gameObject());
  if (HomeScene* home = HomeScene::Current(w)) add(home->gameObject());
  for (GameObject* r : w.roots()) add(r);
  return scopes;
}

// Uses the canvas above the object if there is one, then the main camera. With neither, one world
// unit counts as 100 canvas units, so 1.5 becomes 150.
eng::Vec2 ScriptPointOf(eng::World& w, GameObject* g) {
  eng::Vec2 world = g->transform().position().xy();
  if (auto* canvas = g->GetComponentInParent<eng::Canvas>())
    return canvas->rootCanvas()->canvasToWorld().Inverse().Apply(world);
  if (eng::Camera* cam = eng::Camera::main(w)) return cam->canvasToWorld().Inverse().Apply(world);
  return world * 100.0f;
}

}  // namespace app::play

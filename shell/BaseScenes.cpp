/*
 * Keeps a world's open popups in one list and derives from it both their drawing order and what
 * the Back key acts on. Opening a popup appends an entry, closing it erases one, and both then
 * renumber the canvases. Entries are references that can turn null, so the code that dereferences
 * them calls Prune() first. The scene root claims its slot in Awake() and empties the list when it
 * is disabled or destroyed.
 */
#include "shell/BaseScenes.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "shell/BackObj.h"

QV_REGISTER_COMPONENT(BaseScenes);

void PopupStack::Prune() {
  std::erase_if(backObjs, [](const eng::Ref<BackObj>& r) { return !r; });
}

void BaseScenes::AddNewBackObj(BackObj* obj) {
  if (!obj) return;
  eng::World& w = obj->world();
  w.Get<PopupStack>().backObjs.push_back(obj);
  SettingOderLayerPopup(w);
}

void BaseScenes::Remove(BackObj* obj) {
  if (!obj) return;
  eng::World& w = obj->world();
  PopupStack* s = w.TryGet<PopupStack>();
  if (!s) return;
  auto& stack = s->backObjs;
  // Searching from the newest end means that removing A from A, B, A leaves A, B. The test comes
  // before the decrement, so an empty stack never enters the loop.
  for (size_t i = stack.size(); i-- > 0;)
    if (stack[i].get() == obj) {
      stack.erase(stack.begin() + static_cast<long>(i));
      break;
    }
  SettingOderLayerPopup(w);
}

void BaseScenes::SettingOderLayerPopup(eng::World& world) {
  PopupStack& s = world.Get<PopupStack>();
  s.Prune();
  int k = 0;
  for (auto& ref : s.backObjs) {
    BackObj* b = ref.get();
    eng::Canvas* canvas = b->popupCanvas.get();
    // A skipped entry uses up no number: popup, non-popup, popup get 20, none and 21.
    if (!b->isPopup || !canvas) continue;
    // A popup nested in the scene's canvas would otherwise keep the scene's order.
    canvas->overrideSorting = true;
    canvas->sortingOrder = BASE_INDEX_LAYER + k;
    canvas->planeDistance = 5;
    b->indexSortingLayerPopup = BASE_INDEX_LAYER + k;
    b->IDLayerIndexPopup = canvas->sortingLayerID();
    ++k;
  }
}

void BaseScenes::SettingOderLayerPopup() {
  if (eng::World* w = eng::World::Current()) SettingOderLayerPopup(*w);
}

std::vector<BackObj*> BaseScenes::openPopups(eng::World& world) {
  PopupStack& s = world.Get<PopupStack>();
  s.Prune();
  std::vector<BackObj*> out;
  out.reserve(s.backObjs.size());
  for (auto& r : s.backObjs) out.push_back(r.get());
  return out;
}

bool& BaseScenes::isLockEscape(eng::World& world) { return world.Get<PopupStack>().isLockEscape; }

bool& BaseScenes::isLockEscape() {
  static bool noWorld = false;  // stands in when no world exists, so callers never check
  eng::World* w = eng::World::Current();
  return w ? isLockEscape(*w) : noWorld;
}

BaseScenes* BaseScenes::Current(eng::World& world) {
  PopupStack* s = world.TryGet<PopupStack>();
  return s ? dynamic_cast<BaseScenes*>(s->sceneRoot.get()) : nullptr;
}

void BaseScenes::Awake() {
  // The first root to wake keeps the slot; a later one gets it only if the reference is null by
  // then.
  auto& root = world().Get<PopupStack>().sceneRoot;
  if (!root) root = this;
}

void BaseScenes::Update() {
  if (isLockEscape(world())) return;
  if (world().Get<eng::Input>().GetKeyUp("Escape")) ProcessBackBtn();
}

void BaseScenes::ProcessBackBtn() {
  PopupStack& s = world().Get<PopupStack>();
  s.Prune();
  if (s.backObjs.empty()) {
    OnBaseBack();
    return;
  }
  // A newest popup that refuses Back still uses up the key: neither an older popup nor
  // OnBaseBack() sees it.
  BackObj* top = s.backObjs.back().get();
  if (top->allowBack) top->DoOff();
}

void BaseScenes::OnDisable() { ClearStack(); }

void BaseScenes::OnDestroy() { ClearStack(); }

void BaseScenes::ClearStack() {
  if (PopupStack* s = world().TryGet<PopupStack>()) s->backObjs.clear();
}

/*
 * Opens and closes popups and keeps one built instance per type in each world. Show activates the
 * object, and enabling it scales the panel in and has OnStart hand ActionDoOff to the backdrop.
 * The backdrop carries out the close: it calls that hook, waits and deactivates the object, after
 * which OnDisable runs actionCloseBase. PooledBoxRoot builds a box from its template on first use
 * and returns the same object afterwards.
 */
#include "shell/BaseBox.h"

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"
#include "shell/HomeScene.h"

BaseBox::~BaseBox() = default;

void BaseBox::Describe(eng::Fields& f) {
  f.Field("mainPanel", mainPanel);
  f.Field("backObj", backObj);
  f.Field("isAnim", isAnim);
  f.Field("isStack", isStack);
  f.Method("OnClickCloseButton", [this] { OnClickCloseButton(); });
  f.Method("Close", [this] { Close(); });
}

void BaseBox::Awake() {
  if (auto* canvas = gameObject()->GetComponent<eng::Canvas>()) {
    canvas->SetWorldCamera(eng::Camera::main(world()));
    canvas->sortingLayerName = "GUI";
    // The backdrop may have put the box on the stack before this ran; record the new layer.
    BaseScenes::SettingOderLayerPopup(world());
  }
  // Remembered before any scale-in or shrink changes it.
  if (eng::GameObject* p = mainPanel.get()) designScale_ = p->transform().localScale();
}

void BaseBox::OnClickCloseButton() { CloseCurrentBox(); }

void BaseBox::OnStart() {
  if (!backObj) backObj = gameObject()->GetComponent<BackObj>();
  if (BackObj* b = backObj.get()) b->actionDoOff = [this] { ActionDoOff(); };
}

void BaseBox::DoAppear() {
  eng::GameObject* panel = mainPanel.get();
  if (!panel) return;
  eng::Tweens::KillTweensOf(panel);
  if (!isAnim) {
    // A small box's close leaves its panel shrunk; show it as designed.
    panel->transform().SetLocalScale(designScale_);
    return;
  }
  // Grows from nothing to full size in half a second, and OutBack overshoots a little before
  // settling.
  panel->transform().SetLocalScale(0.f);
  eng::Tweens::Scale(panel, 1.f, 0.5f)
      .SetEase(eng::Ease::OutBack)
      .SetUpdate(true)
      .OnComplete([this] {
        if (actionBoxAppearDone) actionBoxAppearDone();
      });
}

void BaseBox::OnEnable() {
  if (!isStack) return;
  DoAppear();
  OnStart();
}

void BaseBox::OnDisable() {
  // A world being torn down opens nothing more.
  if (!isStack || !actionCloseBase || world().shuttingDown()) return;
  // Taken out before it runs, so an action that sets a new one keeps it.
  auto action = std::move(actionCloseBase);
  // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly to keep
  // the action from running at a later close.
  actionCloseBase = nullptr;
  action();
}

BackObj* BaseBox::GetBackObj() {
  if (BackObj* b = backObj.get()) return b;
  return gameObject()->GetComponent<BackObj>();
}

void BaseBox::Show() {
  eng::GameObject* go = gameObject();
  BackObj* b = GetBackObj();
  // Activating an object that is already active would change nothing and the pending close would
  // still end it. Switching it off first makes the backdrop stop that close, and also runs any
  // actionCloseBase left from the earlier opening.
  if (go->activeSelf() && b && b->isDoOffed) go->SetActive(false);
  go->SetActive(true);
}

bool BaseBox::CloseCurrentBox() {
  if (BackObj* b = GetBackObj(); b && !b->isDoOffed) b->DoOff();
  return false;
}

void BaseBox::Close() {
  if (BackObj* b = GetBackObj()) b->DoOff();
}

void BaseBox::SmallBoxOnStart() {
  // Named explicitly so that an OnStart override can call this helper without calling itself
  // again.
  BaseBox::OnStart();
  // Matches the half-second shrink in ShrinkMainPanel; a shorter delay would deactivate the box in
  // mid-animation.
  if (BackObj* b = backObj.get()) b->timeAnimClose = 0.5f;
}

void BaseBox::ShrinkMainPanel() {
  eng::GameObject* panel = mainPanel.get();
  if (!panel) return;
  eng::Tweens::KillTweensOf(panel);
  // Starts from full size even when the close interrupts the scale-in.
  panel->transform().SetLocalScale(1.f);
  eng::Tweens::Scale(panel, 0.f, 0.5f).SetEase(eng::Ease::InBack).SetUpdate(true);
}

void BaseBox::SetOnlyListener(eng::Component* button, std::function<void()> fn) {
  auto* b = dynamic_cast<eng::Button*>(button);
  if (!b) return;
  // Boxes are reused, so a listener added at each set-up would otherwise pile up and one click
  // would run several actions.
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(fn));
}

void BaseBox::SetActive(eng::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

void BaseBox::SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
  if (eng::GameObject* g = go.get()) g->SetActive(active);
}

eng::GameObject* BaseBox::PopupParent(eng::World& world) {
  HomeScene* home = HomeScene::Current(world);
  return home ? home->tfPopupParent.get() : nullptr;
}

eng::GameObject* PooledBoxRoot(eng::World& world, std::type_index type, const char* path,
                               eng::GameObject* parent, bool* created) {
  *created = false;
  // The first request for a type creates an empty slot. The reference stays valid if building the
  // template adds other types to the pool, because an unordered_map does not move its elements.
  auto& slot = world.Get<BoxPool>().roots[type];
  if (eng::GameObject* root = slot.get()) return root;
  eng::GameObject* root = nullptr;
  {
    // Built closed: its first opening is the caller's, after any one-time set-up.
    eng::World::Batch batch(world);
    root = eng::Templates::Instantiate(world, path, parent);
    if (root) root->SetActive(false);
  }
  if (!root) {
    eng::Debug::LogError(std::string("popup template \"") + path + "\" could not be built");
    return nullptr;
  }
  slot = root;
  *created = true;
  return root;
}

void DropBoxWithoutComponent(eng::World& world, std::type_index type, const char* path,
                             eng::GameObject* root) {
  eng::Debug::LogError(std::string("popup template \"") + path +
                       "\": its root carries no component of the box's type");
  // With the slot gone, the next request builds from the template again instead of finding the
  // root that is being destroyed.
  world.Get<BoxPool>().roots.erase(type);
  world.Destroy(root);
}

#pragma once
// Base of every popup ("box" or "panel"). It scales the main panel in when the box opens,
// wires itself to its backdrop (BackObj) and offers the open and close operations that the
// concrete boxes override.
//
// Boxes are pooled: each type has one instance per world, built from its template on first use
// (PooledBox below) and re-activated afterwards; closing only deactivates it. Templates give
// `mainPanel` (an object of that name) and `backObj` ("@" for the BackObj on the root, or null).
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

class BackObj;

class BaseBox : public eng::Component {
 public:
  ~BaseBox() override = 0;

  eng::Ref<eng::GameObject> mainPanel;
  eng::Ref<BackObj> backObj;
  bool isAnim = true;
  std::function<void()> actionCloseBase;      // run once when the box is deactivated
  std::function<void()> actionBoxAppearDone;  // run each time the scale-in completes
  // False: opening runs neither the scale-in nor OnStart, closing no actionCloseBase.
  bool isStack = true;

  virtual void OnClickCloseButton();
  virtual void OnStart();
  // The box's own close animation, started when its backdrop starts closing.
  virtual void ActionDoOff() {}
  virtual void DoAppear();
  // Activates the box. One still in its close delay is closed at once first, so that it opens
  // afresh (its stack entry, scale-in and OnStart) instead of vanishing a moment later.
  virtual void Show();
  virtual void Hide() {}
  // Starts the close unless it is already closing. Always false.
  virtual bool CloseCurrentBox();
  virtual void Close();

  void Describe(eng::Fields& f) override;

  // The backdrop: backObj, else the BackObj on this object.
  BackObj* GetBackObj();

  // Where boxes are created: the scene root (null), or the home scene's popup parent (the
  // scene root when the world has no home scene).
  static eng::GameObject* PopupParent(eng::World& world);

 protected:
  void Awake() override;  // creation hook
  void OnEnable() override;
  void OnDisable() override;

  // The small boxes' close: a half-second backdrop delay, and the main panel shrinking away
  // during it.
  void SmallBoxOnStart();
  void ShrinkMainPanel();
  // A button's click listeners replaced by one.
  static void SetOnlyListener(eng::Component* button, std::function<void()> fn);
  static void SetActive(eng::Component* c, bool active);
  static void SetActive(const eng::Ref<eng::GameObject>& go, bool active);

 private:
  eng::Vec3 designScale_{1, 1, 1};
};

// Per-world pool of box objects, one per box type.
class BoxPool {
 public:
  explicit BoxPool(eng::World&) {}
  std::unordered_map<std::type_index, eng::Ref<eng::GameObject>> roots;
};

// The root of a pooled box of `type`: built on first use from the template at `path` under
// `parent`, left closed (inactive); `created` tells whether it was built by this call. Null,
// logged, when the template cannot be built.
eng::GameObject* PooledBoxRoot(eng::World& world, std::type_index type, const char* path,
                               eng::GameObject* parent, bool* created);
// Logs that the template at `path` has no box component, and drops the object built from it.
void DropBoxWithoutComponent(eng::World& world, std::type_index type, const char* path,
                             eng::GameObject* root);

// The pooled instance of T of a world; its root is named after T. Null, logged, when the
// template is missing or its root carries no T.
template <class T>
T* PooledBox(eng::World& world, const char* path, eng::GameObject* parent,
             bool* created = nullptr) {
  bool made = false;
  eng::GameObject* root = PooledBoxRoot(world, typeid(T), path, parent, &made);
  T* box = root ? root->GetComponent<T>() : nullptr;
  if (root && !box) {
    DropBoxWithoutComponent(world, typeid(T), path, root);
    made = false;
  }
  if (box && made) root->SetName(box->TypeName());
  if (created) *created = made;
  return box;
}

// Setup() of the boxes: the current world's pooled T, opened with Show() when `open` is set.
// Null when there is no world or the box cannot be built.
template <class T>
T* SetupPooledBox(const char* path, bool underPopupParent = false, bool open = true) {
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  T* box = PooledBox<T>(*w, path, underPopupParent ? BaseBox::PopupParent(*w) : nullptr);
  if (box && open) box->Show();
  return box;
}

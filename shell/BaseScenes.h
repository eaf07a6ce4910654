#pragma once
// Base of the scene roots (HomeScene). Keeps the world's stack of open popups, turns the Back
// key into closing the newest popup (or the scene's own reaction when none is open) and gives
// each open popup a sorting order of its own (also when nested in the scene's canvas) so the
// newest draws and is hit on top.
//
// The stack belongs to the world, not to the process: several worlds may run side by side.
// A scene that overrides Update() must call BaseScenes::Update() for the Back key to work.
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"

class BackObj;

// Per-world state of the popup framework (world.Get<PopupStack>()).
class PopupStack {
 public:
  explicit PopupStack(eng::World&) {}
  std::vector<eng::Ref<BackObj>> backObjs;  // oldest first
  bool isLockEscape = false;
  eng::Ref<eng::Component> sceneRoot;  // the BaseScenes of the world, once it is awake

  // Drops entries whose popup is gone.
  void Prune();
};

class BaseScenes : public eng::Component {
  QV_COMPONENT(BaseScenes)
 public:
  static constexpr int BASE_INDEX_LAYER = 20;

  // Push obj on its world's stack, then re-assign the sorting orders.
  static void AddNewBackObj(BackObj* obj);
  // Takes obj's own entry (the newest one if it is there twice) off the stack and re-assigns
  // the sorting orders. A popup that closes under a newer one must not take that one's place.
  static void Remove(BackObj* obj);
  // Sorting orders 20, 21, ... from the oldest open popup to the newest.
  static void SettingOderLayerPopup(eng::World& world);
  static void SettingOderLayerPopup();

  // The open popups of a world, oldest first.
  static std::vector<BackObj*> openPopups(eng::World& world);
  // While set the Back key is ignored (the forced update box sets it for the rest of the run).
  static bool& isLockEscape(eng::World& world);
  static bool& isLockEscape();
  // The world's scene root, or null.
  static BaseScenes* Current(eng::World& world);

  // Back key: close the newest popup if it allows it, or OnBaseBack() with none open.
  virtual void ProcessBackBtn();
  // Back key with no popup open; the base does nothing.
  virtual void OnBaseBack() {}

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ClearStack();
};

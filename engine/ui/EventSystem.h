#pragma once
// Delivers pointer events to UI objects, for up to ten pointers at once. Each frame, after
// Input, every touch is hit-tested against the canvases in draw order (topmost first); its
// press goes to the first object up the parent chain that handles it, and its release, click,
// drag and end of drag go to what its own press took, wherever the pointer is by then. A drag
// starts once the pointer is pixelDragThreshold pixels from where it went down, and a drag
// means no click.
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiFrame.h"

namespace eng {

class EventSystem : public WorldSystem {
 public:
  explicit EventSystem(World& world);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The EventSystem of the world whose frame is running (null when there is no world).
  static EventSystem* current();

  void OnPhase(Phase phase) override;
  // One frame of pointer events for this frame's touches (the Input phase runs it).
  void Process();

  // UI objects under a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vec2 screenPos);
  RaycastResult Raycast(Vec2 screenPos);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);
  // Some pointer (or the given one) is down over a UI object.
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int pointerId) const;
  const PointerEventData* GetPointerEventData(int pointerId) const;
  // The event being delivered while a handler runs (EventTrigger listeners read it), else null.
  const PointerEventData* currentPointerEventData() const { return current_; }

  int pixelDragThreshold = 10;
  bool enabled = true;

 private:
  void ProcessTouch(const Touch& t);
  void Press(PointerEventData& d, GameObject* over);
  void Release(PointerEventData& d, GameObject* over, bool canceled);
  void ProcessDrag(PointerEventData& d);
  void EnterAndExit(PointerEventData& d, GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* over);

  World& world_;
  UiFrame frame_;
  std::unique_ptr<PointerEventData> pointers_[kMaxPointers];
  Ref<GameObject> selected_;
  bool selecting_ = false;
  PointerEventData* current_ = nullptr;
  std::vector<RaycastResult> hits_;
};

}  // namespace eng

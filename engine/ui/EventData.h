#pragma once
// Pointer events and the interfaces of components that receive them. A component that
// implements IPointerDownHandler (and so on) gets the event when the EventSystem sends it to
// its object; only active and enabled components receive events.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace eng {

class Camera;
class Graphic;
class GameObject;

enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Select = 9,
  Deselect = 10,
  BeginDrag = 13,
  EndDrag = 14,
};

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
  int index = 0;                  // 0 = topmost
  Vec2 screenPosition;            // pixels
  Vec3 worldPosition;             // the hit point in world units
  Camera* eventCamera = nullptr;  // camera of the hit canvas (null: overlay)
  explicit operator bool() const { return gameObject != nullptr; }
};

struct PointerEventData {
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  int pointerId = 0;
  Vec2 position;       // screen pixels
  Vec2 delta;          // pixels since the previous frame
  Vec2 pressPosition;  // where the press happened
  InputButton button = InputButton::Left;
  Ref<GameObject> pointerEnter;     // what the pointer is over (the hit object)
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;  // the object that takes the drag
  std::vector<Ref<GameObject>> hovered;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Camera* pressEventCamera = nullptr;  // camera of the canvas pressed (null: overlay)
  Camera* enterEventCamera = nullptr;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;
  bool used = false;
  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.SqrLength() > 0; }
};

// Base of every handler; a handler may decline an event type (an EventTrigger without an entry
// for it), so the event goes on up the parent chain.
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
  virtual bool HandlesEvent(EventTriggerType) const { return true; }
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& data) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect() = 0;
};

}  // namespace eng

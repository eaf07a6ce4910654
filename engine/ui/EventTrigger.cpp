/*
 * Gives each event type a fixed name, publishes its listener list under that name, and decides
 * which events the object takes. Listeners added through Describe or AddListener land in the same
 * per-type list, HandlesEvent looks at whether those lists are empty, and the On... handlers then
 * invoke them.
 */
#include "engine/ui/EventTrigger.h"

namespace eng {

QV_REGISTER_COMPONENT(EventTrigger);

namespace {
// The types Describe walks, in the order it publishes them; a type absent here can still get
// listeners in code but has no named event.
constexpr EventTriggerType kAll[] = {
    EventTriggerType::PointerEnter, EventTriggerType::PointerExit,  EventTriggerType::PointerDown,
    EventTriggerType::PointerUp,    EventTriggerType::PointerClick, EventTriggerType::Drag,
    EventTriggerType::Drop,         EventTriggerType::Select,       EventTriggerType::Deselect,
    EventTriggerType::BeginDrag,    EventTriggerType::EndDrag};
}

const char* EventTrigger::EventName(EventTriggerType type) {
  switch (type) {
    case EventTriggerType::PointerEnter:
      return "PointerEnter";
    case EventTriggerType::PointerExit:
      return "PointerExit";
    case EventTriggerType::PointerDown:
      return "PointerDown";
    case EventTriggerType::PointerUp:
      return "PointerUp";
    case EventTriggerType::PointerClick:
      return "PointerClick";
    case EventTriggerType::Drag:
      return "Drag";
    case EventTriggerType::Drop:
      return "Drop";
    case EventTriggerType::Select:
      return "Select";
    case EventTriggerType::Deselect:
      return "Deselect";
    case EventTriggerType::BeginDrag:
      return "BeginDrag";
    case EventTriggerType::EndDrag:
      return "EndDrag";
  }
  return "?";
}

void EventTrigger::Describe(Fields& f) {
  for (EventTriggerType t : kAll) f.Event(EventName(t), Get(t));
}

// With only a PointerClick listener, asking about PointerDown also gives true; OnPointerDown then
// just invokes an empty list.
bool EventTrigger::HandlesEvent(EventTriggerType type) const {
  using T = EventTriggerType;
  // A press is taken when its release or click is wanted, a drag when any part of it is.
  switch (type) {
    case T::PointerDown:
    case T::PointerUp:
    case T::PointerClick:
      return HasEntry(T::PointerDown) || HasEntry(T::PointerUp) || HasEntry(T::PointerClick);
    case T::BeginDrag:
    case T::Drag:
    case T::EndDrag:
      return HasEntry(T::BeginDrag) || HasEntry(T::Drag) || HasEntry(T::EndDrag);
    // Enter, exit, drop, select and deselect each stand alone.
    default:
      return HasEntry(type);
  }
}

}  // namespace eng

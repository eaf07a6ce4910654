#pragma once
// Routes an object's pointer events to listeners, one event list per event type; templates
// route them to script methods by the type's name ("PointerDown", "BeginDrag", ...). It takes
// only the events it has listeners for, so an object with just a PointerDown entry leaves its
// drags to the objects above it. EventSystem::currentPointerEventData() tells a listener
// which pointer it was.
#include "engine/core/Event.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/EventData.h"

namespace eng {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
  QV_COMPONENT(EventTrigger)
 public:
  static constexpr int kTypes = 15;
  eng::Event<>& Get(EventTriggerType type) { return entries_[static_cast<int>(type)]; }
  uint64_t AddListener(EventTriggerType type, std::function<void()> fn) {
    return Get(type).AddListener(std::move(fn));
  }
  bool HasEntry(EventTriggerType type) const {
    return entries_[static_cast<int>(type)].listenerCount() > 0;
  }
  static const char* EventName(EventTriggerType type);

  bool HandlesEvent(EventTriggerType type) const override;
  void OnPointerEnter(PointerEventData&) override { Fire(EventTriggerType::PointerEnter); }
  void OnPointerExit(PointerEventData&) override { Fire(EventTriggerType::PointerExit); }
  void OnPointerDown(PointerEventData&) override { Fire(EventTriggerType::PointerDown); }
  void OnPointerUp(PointerEventData&) override { Fire(EventTriggerType::PointerUp); }
  void OnPointerClick(PointerEventData&) override { Fire(EventTriggerType::PointerClick); }
  void OnBeginDrag(PointerEventData&) override { Fire(EventTriggerType::BeginDrag); }
  void OnDrag(PointerEventData&) override { Fire(EventTriggerType::Drag); }
  void OnEndDrag(PointerEventData&) override { Fire(EventTriggerType::EndDrag); }
  void OnDrop(PointerEventData&) override { Fire(EventTriggerType::Drop); }
  void OnSelect() override { Fire(EventTriggerType::Select); }
  void OnDeselect() override { Fire(EventTriggerType::Deselect); }

  void Describe(Fields& f) override;

 private:
  void Fire(EventTriggerType type) { entries_[static_cast<int>(type)].Invoke(); }
  eng::Event<> entries_[kTypes];
};

}  // namespace eng

#pragma once
// A bar with a handle: value (0..1) places the handle along the bar, size (0..1) is the
// handle's share of it. Dragging the handle changes the value and raises onValueChanged.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
  QV_COMPONENT(Scrollbar)
 public:
  enum Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  float value = 0;
  float size = 0.2f;
  int numberOfSteps = 0;  // 0 or 1: continuous
  int direction = LeftToRight;
  Ref<GameObject> handleRect;  // moved inside its parent's rectangle (the sliding area)
  eng::Event<float> onValueChanged;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetSize(float s);
  // Places the handle for the current value and size.
  void UpdateVisuals();

  void OnPointerDown(PointerEventData& d) override;
  void OnBeginDrag(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void Describe(Fields& f) override;

 protected:
  void LateUpdate() override;

 private:
  bool Vertical() const { return direction >= BottomToTop; }
  bool Reversed() const { return direction == RightToLeft || direction == TopToBottom; }
  float Quantize(float v) const;
  void DragTo(const PointerEventData& d);
  float grabOffset_ = 0;
};

}  // namespace eng

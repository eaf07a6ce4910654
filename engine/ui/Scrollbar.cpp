/*
 * Keeps a handle's place and length in step with value and size, and turns pointer positions back
 * into values. UpdateVisuals maps value to handle centre and DragTo does the reverse, so their
 * arithmetic must change together. Pointer input goes through SetValue, which notifies; ScrollRect
 * uses SetValueWithoutNotify to show its position without being called back.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/ui/RectUtility.h"

namespace eng {

QV_REGISTER_COMPONENT(Scrollbar);

void Scrollbar::Describe(Fields& f) {
  Selectable::Describe(f);
  f.Field("value", value);
  f.Field("size", size);
  f.Field("numberOfSteps", numberOfSteps);
  f.Field("direction", direction);
  f.Field("handleRect", handleRect);
  f.Event("onValueChanged", onValueChanged);
}

// n steps make n - 1 intervals: with 5 steps, 0.3 becomes round(1.2) / 4 = 0.25. One step would
// divide by zero, hence the test.
float Scrollbar::Quantize(float v) const {
  v = Clamp01(v);
  if (numberOfSteps > 1) {
    float steps = static_cast<float>(numberOfSteps - 1);
    v = std::round(v * steps) / steps;
  }
  return v;
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value = Quantize(v);
  UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
  float before = value;
  SetValueWithoutNotify(v);
  // Compared after rounding, so a drag within one step raises nothing.
  if (value != before) onValueChanged.Invoke(value);
}

void Scrollbar::SetSize(float s) {
  size = Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  GameObject* h = handleRect.get();
  if (!h) return;
  Transform& ht = h->transform();
  Transform* area = ht.parent();
  if (!area) return;
  int axis = Vertical() ? 1 : 0;
  Rect r = area->rect();
  float len = axis ? r.h : r.w;
  float handleLen = Clamp01(size) * len;
  float t = Reversed() ? 1 - Clamp01(value) : Clamp01(value);
  float lo = axis ? r.y : r.x;
  // The centre travels len - handleLen, which keeps the handle inside the area: length 200, size
  // 0.25 and value 0.5 give 25 + 0.5 * 150 = 100 from the low edge.
  float centre = lo + handleLen * 0.5f + t * (len - handleLen);
  Vec2 s = ht.sizeDelta();
  Vec3 p = ht.localPosition();
  if (axis) {
    s.y = handleLen;
    p.y = centre;
  } else {
    s.x = handleLen;
    p.x = centre;
  }
  // This runs every frame, so a settled handle is not written again.
  if (!(s == ht.sizeDelta())) ht.SetSizeDelta(s);
  if (!(p == ht.localPosition())) ht.SetLocalPosition(p);
}

void Scrollbar::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();  // templates and scripts may write value or size directly
}

void Scrollbar::DragTo(const PointerEventData& d) {
  GameObject* h = handleRect.get();
  Transform* area = h ? h->transform().parent() : nullptr;
  if (!area) return;
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(*area, d.position, d.pressEventCamera, local)) return;
  int axis = Vertical() ? 1 : 0;
  Rect r = area->rect();
  float len = axis ? r.h : r.w;
  float handleLen = Clamp01(size) * len;
  float free = len - handleLen;
  // A handle that fills the area has nowhere to go, and the division below would be by zero.
  if (free <= 0) return;
  float lo = axis ? r.y : r.x;
  float centre = (axis ? local.y : local.x) - grabOffset_;
  float t = (centre - lo - handleLen * 0.5f) / free;
  // t may lie outside 0..1 when the pointer leaves the area; Quantize clamps it.
  SetValue(Reversed() ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& d) {
  Selectable::OnPointerDown(d);
  grabOffset_ = 0;
  GameObject* h = handleRect.get();
  if (!h || !IsInteractable()) return;
  // Grabbing the handle keeps the grab point under the finger; elsewhere the handle jumps.
  Vec2 local;
  Transform& ht = h->transform();
  if (RectangleContainsScreenPoint(ht, d.position, d.pressEventCamera) && ht.parent() &&
      ScreenPointToLocalPointInRectangle(*ht.parent(), d.position, d.pressEventCamera, local)) {
    // A press at 110 on a handle centred at 100 stores 10, which DragTo subtracts, so the handle
    // doesn't jump on the first move.
    grabOffset_ = Vertical() ? local.y - ht.localPosition().y : local.x - ht.localPosition().x;
  } else {
    DragTo(d);
  }
}

// OnPointerDown has already taken the grab offset, so nothing is left to record.
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& d) {
  if (d.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  DragTo(d);
}

}  // namespace eng

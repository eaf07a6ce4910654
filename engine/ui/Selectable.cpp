/*
 * Tracks pointers over and on a control and turns that, with the interactable state, into a tint
 * on its target graphic. Pointer events change two counters and call RefreshTint, which works out
 * the colour afresh; LateUpdate repeats it, so a direct write to a field or a change in a canvas
 * group shows by the next frame.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiKinds.h"

namespace eng {

void Selectable::Describe(Fields& f) {
  f.Field("interactable", interactable);
  f.Field("transition", transition);
  f.Field("targetGraphic", targetGraphic);
  f.Optional("targetGraphic");  // default: the graphic on the same object
  f.Field("normalColor", normalColor);
  f.Field("highlightedColor", highlightedColor);
  f.Field("pressedColor", pressedColor);
  f.Field("disabledColor", disabledColor);
  f.Field("colorMultiplier", colorMultiplier);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
  RefreshTint();
}

void Selectable::Start() {
  // The graphic may have been added after the control.
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // Every control asks this every frame; most screens have no group to find.
  if (CanvasGroup::LiveCount() == 0) return true;
  for (const GameObject* g = gameObject(); g; g = g->parent()) {
    bool stop = false;
    for (auto& c : g->components())
      if (CanvasGroup* cg = AsCanvasGroup(c.get())) {
        if (!cg->interactable) return false;
        // The loop over this object's components still finishes, so a second group here can forbid
        // input even when the first cuts off the parents.
        stop = stop || cg->ignoreParentGroups;
      }
    if (stop) break;
  }
  return true;
}

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (transition != ColorTint) {
    // The tint is multiplied into the graphic's colour when drawn, so white leaves that colour as
    // it is.
    g->tint = Color::White();
    return;
  }
  // The order sets the priority: disabled wins over pressed, pressed over highlighted. A pointer
  // held down but moved off doesn't count as pressed until it returns.
  Color c = !IsInteractable() ? disabledColor
            : isPressed()     ? pressedColor
            : inside_ > 0     ? highlightedColor
                              : normalColor;
  g->tint = Color{c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier,
                  c.a * colorMultiplier};
}

void Selectable::OnPointerDown(PointerEventData& d) {
  if (d.button != PointerEventData::InputButton::Left) return;
  // A count, not a flag, so that with two fingers down lifting one leaves the control pressed.
  ++pressCount_;
  RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& d) {
  if (d.button != PointerEventData::InputButton::Left || pressCount_ == 0) return;
  --pressCount_;
  RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  ++inside_;
  RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  if (inside_ > 0) --inside_;
  RefreshTint();
}

void Selectable::OnDisable() {
  // A release or exit may arrive after this reset, which is why those handlers don't count below
  // zero.
  pressCount_ = 0;
  inside_ = 0;
  RefreshTint();
}

}  // namespace eng

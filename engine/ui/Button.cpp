/*
 * Turns left-button clicks and calls to Press into onClick, raised only while the button is
 * active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

QV_REGISTER_COMPONENT(Button);

void Button::Describe(Fields& f) {
  Selectable::Describe(f);
  f.Event("onClick", onClick);
}

void Button::OnPointerClick(PointerEventData& d) {
  if (d.button == PointerEventData::InputButton::Left) Press();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace eng

#pragma once
// A clickable control: a click (press and release over it, without a drag) raises onClick
// while it is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
  QV_COMPONENT(Button)
 public:
  eng::Event<> onClick;

  void OnPointerClick(PointerEventData& d) override;
  // Clicks it from code, as a tap would (nothing when not interactable).
  void Press();

  void Describe(Fields& f) override;
};

}  // namespace eng

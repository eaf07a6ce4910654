#pragma once
// Base of the controls (button, toggle, input field, scroll bar): the interactable switch,
// which canvas groups above can override, and the colour tint of its target graphic for the
// normal, highlighted, pressed and disabled states.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/EventData.h"

namespace eng {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum Transition : int { None = 0, ColorTint = 1 };
  bool interactable = true;
  int transition = ColorTint;
  Ref<Graphic> targetGraphic;  // default: the graphic on the same object
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1;

  // interactable, and no canvas group above forbids it.
  bool IsInteractable() const;
  void SetInteractable(bool on) {
    interactable = on;
    RefreshTint();
  }
  bool isPressed() const { return pressCount_ > 0 && inside_ > 0; }

  void OnPointerDown(PointerEventData& d) override;
  void OnPointerUp(PointerEventData& d) override;
  void OnPointerEnter(PointerEventData& d) override;
  void OnPointerExit(PointerEventData& d) override;
  void OnSelect() override {}
  void OnDeselect() override {}

  void Describe(Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override { RefreshTint(); }
  void RefreshTint();

 private:
  int pressCount_ = 0;
  int inside_ = 0;
};

}  // namespace eng

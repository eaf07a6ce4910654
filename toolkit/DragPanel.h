#pragma once
// A handle inside a panel that moves the panel (the handle's parent) with the finger, keeping
// the grab offset, with the finger held inside the canvas. Pressing the handle brings the panel
// to the front, unless the handle is tagged "circlemini".
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/EventData.h"

class DragPanel : public eng::Component,
                  public eng::IPointerDownHandler,
                  public eng::IPointerUpHandler,
                  public eng::IBeginDragHandler,
                  public eng::IDragHandler,
                  public eng::IEndDragHandler {
  QV_COMPONENT(DragPanel)
 public:
  eng::Vec2 pointerOffset;
  eng::Ref<eng::GameObject> canvasRectTransform;
  eng::Ref<eng::GameObject> panelRectTransform;
  eng::Event<> OnButtonDown;  // for the scene; never raised
  bool check = false;
  bool isDragging = false;

  void OnPointerDown(eng::PointerEventData& d) override;
  void OnPointerUp(eng::PointerEventData&) override {}
  void OnBeginDrag(eng::PointerEventData&) override { isDragging = true; }
  void OnDrag(eng::PointerEventData& d) override;
  void OnEndDrag(eng::PointerEventData&) override { isDragging = false; }

  void Describe(eng::Fields& f) override;

 protected:
  void Awake() override;
};

#pragma once
// Scrolls its content inside a viewport by dragging, with inertia after the finger lets go.
// Clamped keeps the content's edges at the viewport's; Elastic lets it overshoot while
// dragged and springs back; Unrestricted does neither. Content smaller than the viewport sits
// at its top-left. Normalized positions run 0..1: horizontal 0 = left edge shown, vertical
// 1 = top edge shown. Motion runs on real (unscaled) time.
#include "engine/core/Event.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/EventData.h"

namespace eng {

class Scrollbar;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  QV_COMPONENT(ScrollRect)
 public:
  enum MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  Ref<GameObject> content;   // moved by its local position
  Ref<GameObject> viewport;  // default: this object
  bool horizontal = true;
  bool vertical = true;
  int movementType = Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  eng::Event<Vec2> onValueChanged;

  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vec2 normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

  void OnBeginDrag(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void OnEndDrag(PointerEventData& d) override;
  void Describe(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  // Both in the frame of the content's parent.
  bool ViewBounds(Bounds& out) const;
  bool ContentBounds(Bounds& out) const;
  // How far the content must move (after moving by delta) to sit inside the view.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetNormalized(int axis, float v);
  void SetContentPosition(Vec2 p);
  bool PointerLocal(const PointerEventData& d, Vec2& out) const;
  void UpdateScrollbars();

  Vec2 velocity_;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 prevPosition_;
  bool dragging_ = false;
  bool hasPrev_ = false;
  bool updatingBars_ = false;
  uint64_t hListener_ = 0, vListener_ = 0;
  Scrollbar* hBar_ = nullptr;
  Scrollbar* vBar_ = nullptr;
};

}  // namespace eng

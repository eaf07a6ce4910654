#pragma once
// Makes the UI object it sits on draggable. It takes the object's begin-drag, drag and end-drag
// events itself, and records the grab offset when the object is pressed; a template need not
// route them. A template that routes one of these events to the operation of the same name as
// well (to order it before a level's check) still runs it once per event. Levels read
// `isDraging`, switch the object off with SetActiveDrag(false) when solved, and may change
// `typeDrag` at run time.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/EventData.h"

namespace eng {
class Button;
class Canvas;
}  // namespace eng

// While dragging, the object's world position becomes:
enum class TypeDrag : int {
  All = 0,               // the pointer's point on the canvas
  X_axis = 1,            // x of that point; y and z kept
  Y_axis = 2,            // y of that point; x and z kept
  Limit = 3,             // that point clamped between the limit markers; z 0
  All_delta = 4,         // the pointer's world point plus the grab offset; z 0
  Delay = 5,             // as All once 0.1 s of drag events passed; the button stays clickable
  ComeBackFirstPos = 6,  // as All; back where the drag began when it ends
  All_delta_X = 7,       // x of the pointer's world point plus the offset; y and z kept
  All_delta_Y = 8,       // exactly as All_delta_X
};

class DragUI : public eng::Component,
               public eng::IPointerDownHandler,
               public eng::IBeginDragHandler,
               public eng::IDragHandler,
               public eng::IEndDragHandler {
  QV_COMPONENT(DragUI)
 public:
  static constexpr float kDelay = 0.1f;

  TypeDrag typeDrag = TypeDrag::All;
  eng::Ref<eng::Canvas> parentCanvasOfImageToMove;
  eng::Vec2 pos;
  eng::Ref<eng::Button> button;
  eng::Vec2 posStart;
  float timer = 0;
  eng::Ref<eng::GameObject> limit_TopRight, limit_BotLeft;
  bool isCanActive = true;
  eng::Vec3 dir;
  bool isDraging = false;

  void OnBeginDrag();
  void OnDrag();
  void EndDrag();
  void OnDrop();
  void SetActiveDrag(bool isActive);
  void SetActiveDragNew(bool isActive);

  void Describe(eng::Fields& f) override;

  // The event system's side.
  void OnPointerDown(eng::PointerEventData& d) override;
  void OnBeginDrag(eng::PointerEventData& d) override;
  void OnDrag(eng::PointerEventData& d) override;
  void OnEndDrag(eng::PointerEventData& d) override;

 protected:
  void Start() override;

 private:
  enum Op { kBegin, kDrag, kEnd, kDrop, kOps };
  // False when this operation already ran for the event being delivered now.
  bool FirstForEvent(Op op);
  eng::Vec2 PointerScreen() const;
  eng::Vec2 PointerWorld(eng::Vec2 screen) const;
  void SetButtonInteractable(bool on);
  void SetRaycastTarget(bool on);

  struct Seen {
    uint64_t frame = UINT64_MAX;
    int pointer = -1;
  };
  Seen seen_[kOps];
  const eng::PointerEventData* event_ = nullptr;  // the event being handled, if any
};

/*
 * Moves a UI object with the pointer according to its drag mode. Events arrive either through the
 * event-system handlers or through methods routed by name, and both ways end in the same
 * operations, which filter out a second run for one event. A press stores the grab offset, the
 * start of a drag stores the position and resets the timer, each drag event then places the
 * object, and the end restores the button. Drag, end and press do nothing while isCanActive is
 * false.
 */
#include "toolkit/DragUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectUtility.h"
#include "toolkit/ToolkitLinks.h"

using eng::Vec2;
using eng::Vec3;

QV_REGISTER_COMPONENT(DragUI);

void DragUI::Describe(eng::Fields& f) {
  f.Field("typeDrag", typeDrag);
  f.Field("parentCanvasOfImageToMove", parentCanvasOfImageToMove);
  f.Optional("parentCanvasOfImageToMove");
  f.Field("button", button);
  f.Optional("button");
  f.Field("limit_TopRight", limit_TopRight);
  f.Optional("limit_TopRight");
  f.Field("limit_BotLeft", limit_BotLeft);
  f.Optional("limit_BotLeft");
  f.Field("isCanActive", isCanActive);
  f.Method("OnBeginDrag", [this] { OnBeginDrag(); });
  f.Method("OnDrag", [this] { OnDrag(); });
  f.Method("EndDrag", [this] { EndDrag(); });
  f.Method("OnDrop", [this] { OnDrop(); });
  f.Method<bool>("SetActiveDrag", [this](bool on) { SetActiveDrag(on); });
  f.Method<bool>("SetActiveDragNew", [this](bool on) { SetActiveDragNew(on); });
}

void DragUI::Start() {
  // An assigned canvas is kept; otherwise the home root canvas is taken, then the root of the
  // object's own canvas. If none is found the reference stays null and OnDrag does nothing.
  if (!parentCanvasOfImageToMove) {
    eng::Canvas* c = toolkitlinks::HomeRootCanvas(world());
    if (!c)
      if (eng::Canvas* own = eng::FindCanvas(gameObject())) c = own->rootCanvas();
    parentCanvasOfImageToMove = c;
  }
  if (!button) button = gameObject()->GetComponent<eng::Button>();
  int mode = static_cast<int>(typeDrag);
  if (mode < 0 || mode > static_cast<int>(TypeDrag::All_delta_Y)) {
    eng::Debug::LogError(gameObject()->Path() + ": DragUI: typeDrag " + std::to_string(mode) +
                         " is not a drag mode (0 to 8); it drags as All");
    typeDrag = TypeDrag::All;
  }
}

// Event-system side: each handler runs the operation for the event it was given.
void DragUI::OnPointerDown(eng::PointerEventData& d) {
  // Set just for the length of the call, so that FirstForEvent and PointerScreen use this event;
  // once cleared, they fall back to the event system's current one.
  event_ = &d;
  OnDrop();
  event_ = nullptr;
}

void DragUI::OnBeginDrag(eng::PointerEventData& d) {
  event_ = &d;
  OnBeginDrag();
  event_ = nullptr;
}

void DragUI::OnDrag(eng::PointerEventData& d) {
  event_ = &d;
  OnDrag();
  event_ = nullptr;
}

void DragUI::OnEndDrag(eng::PointerEventData& d) {
  event_ = &d;
  EndDrag();
  event_ = nullptr;
}

// Asking also records the event, so callers test their other conditions first and a refused call
// leaves no mark. The key is frame and pointer id, kept per operation: a second OnDrag for pointer
// 0 in frame 120 gets false, while frame 121 or pointer 1 gets true.
bool DragUI::FirstForEvent(Op op) {
  const eng::PointerEventData* d = event_;
  if (!d)
    if (eng::EventSystem* es = eng::EventSystem::current()) d = es->currentPointerEventData();
  if (!d) return true;  // called from code, not from an event
  uint64_t frame = world().time().frameCount;
  Seen& s = seen_[op];
  if (s.frame == frame && s.pointer == d->pointerId) return false;
  s = {frame, d->pointerId};
  return true;
}

Vec2 DragUI::PointerScreen() const {
  if (event_) return event_->position;
  if (eng::EventSystem* es = eng::EventSystem::current())
    if (const eng::PointerEventData* d = es->currentPointerEventData()) return d->position;
  return world().Get<eng::Input>().mousePosition().xy();
}

Vec2 DragUI::PointerWorld(Vec2 screen) const {
  eng::Canvas* c = parentCanvasOfImageToMove.get();
  if (!c) return eng::ScreenToCanvasWorld(transform(), screen, nullptr);
  return eng::ScreenToCanvasWorld(c->transform(), screen, c->eventCamera());
}

void DragUI::SetButtonInteractable(bool on) {
  if (eng::Button* b = button.get()) b->SetInteractable(on);
}

void DragUI::SetRaycastTarget(bool on) {
  if (auto* g = gameObject()->GetComponent<eng::Graphic>()) g->raycastTarget = on;
}

void DragUI::OnBeginDrag() {
  if (!FirstForEvent(kBegin)) return;
  timer = 0;
  // Taken before the first move, since ComeBackFirstPos returns the object here.
  posStart = transform().position().xy();
}

void DragUI::OnDrag() {
  eng::Canvas* canvas = parentCanvasOfImageToMove.get();
  if (!isCanActive || !canvas) return;
  if (!FirstForEvent(kDrag)) return;
  SetButtonInteractable(false);  // a drag must not end as a click
  isDraging = true;

  eng::Transform& tf = transform();
  eng::Transform& ct = canvas->transform();
  Vec2 screen = PointerScreen();
  Vec3 cur = tf.position();
  bool deltaMode = typeDrag == TypeDrag::All_delta || typeDrag == TypeDrag::All_delta_X ||
                   typeDrag == TypeDrag::All_delta_Y;
  if (deltaMode) {
    // The offset in `dir` keeps the grabbed spot under the pointer: object at x 5 pressed at x 3
    // gives 2, so a pointer at x 4 puts the object at 6.
    Vec2 p = PointerWorld(screen);
    if (typeDrag == TypeDrag::All_delta)
      tf.SetPosition(Vec3{p.x + dir.x, p.y + dir.y, 0});
    else
      tf.SetPosition(Vec3{p.x + dir.x, cur.y, cur.z});
    return;
  }

  // With no point on the canvas plane the object stays where it is for this event.
  if (!eng::ScreenPointToLocalPointInRectangle(ct, screen, canvas->eventCamera(), pos)) return;
  Vec3 point{ct.TransformPoint(pos), ct.position().z};
  switch (typeDrag) {
    case TypeDrag::X_axis:
      tf.SetPosition(Vec3{point.x, cur.y, cur.z});
      break;
    case TypeDrag::Y_axis:
      tf.SetPosition(Vec3{cur.x, point.y, cur.z});
      break;
    case TypeDrag::Limit: {
      eng::GameObject* tr = limit_TopRight.get();
      eng::GameObject* bl = limit_BotLeft.get();
      eng::Rect area;
      // Both markers are needed; with one missing the play area is used instead. For an area from
      // x -2 to 3, a pointer at x 4 leaves the object at 3.
      if (tr && bl) {
        Vec3 hi = tr->transform().position(), lo = bl->transform().position();
        area = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
      } else if (!toolkitlinks::PlayAreaWorldBounds(world(), area)) {
        tf.SetPosition(Vec3{point.xy(), 0});  // no markers and no play area: unbounded
        break;
      }
      tf.SetPosition(Vec3{eng::Clamp(point.x, area.x, area.x + area.w),
                          eng::Clamp(point.y, area.y, area.y + area.h), 0});
      break;
    }
    case TypeDrag::Delay:
      SetButtonInteractable(true);  // a quick tap still clicks
      // Time adds up only in drag events that get this far: with frames of 0.04 s the third one
      // reaches 0.12 and is the first to move the object.
      timer += world().time().deltaTime;
      if (timer >= kDelay) tf.SetPosition(point);
      break;
    default:  // All, ComeBackFirstPos
      tf.SetPosition(point);
      break;
  }
}

void DragUI::EndDrag() {
  if (!isCanActive) return;
  if (!FirstForEvent(kEnd)) return;
  SetButtonInteractable(true);
  isDraging = false;
  // Only x and y were stored, so z becomes 0.
  if (typeDrag == TypeDrag::ComeBackFirstPos) transform().SetPosition(Vec3{posStart, 0});
}

// Runs on the press, before any drag, because the delta modes need `dir` from the object's
// position before it moves.
void DragUI::OnDrop() {
  if (!isCanActive) return;
  if (!FirstForEvent(kDrop)) return;
  SetButtonInteractable(true);
  Vec2 p = PointerWorld(PointerScreen());
  Vec3 at = transform().position();
  dir = Vec3{at.x - p.x, at.y - p.y, 0};
}

void DragUI::SetActiveDrag(bool isActive) {
  isCanActive = isActive;
  SetRaycastTarget(false);  // for good: only SetActiveDragNew(true) brings it back
}

void DragUI::SetActiveDragNew(bool isActive) {
  isCanActive = isActive;
  SetRaycastTarget(isActive);
}

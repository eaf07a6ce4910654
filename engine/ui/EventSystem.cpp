/*
 * Turns each frame's touches into pointer events on UI objects. In the Input phase Process gathers
 * the UI once, then hit-tests each touch and passes it to Press when it begins, to hover and drag
 * handling afterwards, and to Release when it ends. Each finger has its own PointerEventData,
 * which lives until the finger lifts and carries the press, drag and hover targets between frames.
 * Events go to the handlers of one object, in many cases the nearest ancestor that has some.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {

using T = EventTriggerType;

template <class H>
bool WantsEvent(Component* c, H* h, T type) {
  return !c->destroyed() && c->isActiveAndEnabled() && h->HandlesEvent(type);
}

// Sends an event to every handler on one object; false when it has none.
template <class H, class Call>
bool Execute(GameObject* go, T type, Call call) {
  if (!go || !go->activeInHierarchy()) return false;
  // Handlers are collected before any is called, since a handler may add or remove components and
  // upset the loop over them. One destroyed by an earlier handler is skipped, yet still counts for
  // the result.
  std::vector<std::pair<Component*, H*>> handlers;
  for (auto& c : go->components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && WantsEvent(c.get(), h, type))
      handlers.push_back({c.get(), h});
  for (auto& [c, h] : handlers)
    if (!c->destroyed()) call(*h);
  return !handlers.empty();
}

template <class H>
bool Send(GameObject* go, T type, void (H::*fn)(PointerEventData&), PointerEventData& d) {
  return Execute<H>(go, type, [&](H& h) { (h.*fn)(d); });
}

// The first object from `go` up the parent chain with a handler for the event.
template <class H>
GameObject* GetEventHandler(GameObject* go, T type) {
  for (GameObject* g = go; g; g = g->parent()) {
    if (!g->activeInHierarchy()) continue;
    for (auto& c : g->components())
      if (auto* h = dynamic_cast<H*>(c.get()); h && WantsEvent(c.get(), h, type)) return g;
  }
  return nullptr;
}

template <class H>
GameObject* SendUp(GameObject* go, T type, void (H::*fn)(PointerEventData&), PointerEventData& d) {
  GameObject* g = GetEventHandler<H>(go, type);
  if (g) Send<H>(g, type, fn, d);
  return g;
}

// The nearest object that holds both, which may be a or b itself; null for separate trees.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
  world_.Get<Input>();  // input state first in the Input phase
  world_.AddSystem(Phase::Input, this);
}

EventSystem::~EventSystem() { world_.RemoveSystem(this); }

EventSystem* EventSystem::current() {
  World* w = World::Current();
  return w ? &w->Get<EventSystem>() : nullptr;
}

void EventSystem::OnPhase(Phase phase) {
  if (phase == Phase::Input && enabled) Process();
}

void EventSystem::Process() {
  std::vector<Touch> touches = world_.Get<Input>().touches();
  if (touches.empty()) return;
  frame_.Collect(world_);
  for (const Touch& t : touches) ProcessTouch(t);
}

void EventSystem::ProcessTouch(const Touch& t) {
  auto& slot = pointers_[t.fingerId];
  // A new press starts from default data. So does a touch first seen after Began, which has no
  // press target and therefore clicks nothing on release.
  if (t.phase == TouchPhase::Began || !slot) slot = std::make_unique<PointerEventData>();
  PointerEventData& d = *slot;
  d.pointerId = t.fingerId;
  d.position = t.position;
  d.delta = t.deltaPosition;
  d.button = PointerEventData::InputButton::Left;
  hits_.clear();
  frame_.Raycast(world_.Get<Input>().ScreenToCanvas(t.position), hits_, true);
  RaycastResult hit = hits_.empty() ? RaycastResult{} : hits_.front();
  hit.screenPosition = t.position;
  d.pointerCurrentRaycast = hit;
  GameObject* over = hit.gameObject;

  current_ = &d;
  if (t.phase == TouchPhase::Began) {
    d.pointerPressRaycast = hit;
    d.pressEventCamera = hit.eventCamera;
    Press(d, over);
  } else {
    EnterAndExit(d, over);
    ProcessDrag(d);
  }
  if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
    Release(d, over, t.phase == TouchPhase::Canceled);
    slot.reset();
  }
  current_ = nullptr;
}

void EventSystem::Press(PointerEventData& d, GameObject* over) {
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  DeselectIfSelectionChanged(over);
  if (d.pointerEnter.get() != over) EnterAndExit(d, over);
  GameObject* pressed =
      SendUp<IPointerDownHandler>(over, T::PointerDown, &IPointerDownHandler::OnPointerDown, d);
  // Without a pointer-down handler the nearest click handler takes the press, so a control that
  // handles only clicks can still be clicked in Release.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over, T::PointerClick);
  double now = world_.time().unscaledTime;
  if (pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = pressed;
  d.rawPointerPress = over;
  d.lastPress = pressed;
  d.pointerDrag = GetEventHandler<IDragHandler>(over, T::Drag);
}

void EventSystem::ProcessDrag(PointerEventData& d) {
  if (!d.IsPointerMoving() || !d.pointerDrag) return;
  if (!d.dragging) {
    float th = static_cast<float>(pixelDragThreshold);
    // Both sides are squared. With a threshold of 10 pixels, a move of 6 by 8 gives 100, which is
    // not below 100, so the drag begins.
    if (d.useDragThreshold && (d.pressPosition - d.position).SqrLength() < th * th) return;
    Send<IBeginDragHandler>(d.pointerDrag.get(), T::BeginDrag, &IBeginDragHandler::OnBeginDrag, d);
    d.dragging = true;
    // Once a drag has begun this touch cannot click, even if it comes back to where it was
    // pressed.
    d.eligibleForClick = false;
  }
  // The drag moves to another object than the press: the press ends here.
  if (d.pointerPress && d.pointerPress.get() != d.pointerDrag.get()) {
    Send<IPointerUpHandler>(d.pointerPress.get(), T::PointerUp, &IPointerUpHandler::OnPointerUp, d);
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  Send<IDragHandler>(d.pointerDrag.get(), T::Drag, &IDragHandler::OnDrag, d);
}

// Handlers see a fixed order: up, click, drop, end of drag, then exits. The drop comes while
// pointerDrag is still set, so its handler can read what was dragged. A canceled touch gets no
// click and no drop, but still its up, end of drag and exits.
void EventSystem::Release(PointerEventData& d, GameObject* over, bool canceled) {
  GameObject* press = d.pointerPress.get();
  Send<IPointerUpHandler>(press, T::PointerUp, &IPointerUpHandler::OnPointerUp, d);
  GameObject* upHandler = GetEventHandler<IPointerClickHandler>(over, T::PointerClick);
  // The pressed object must also be the nearest click handler under the finger now, so sliding off
  // a control before lifting gives no click.
  if (press && press == upHandler && d.eligibleForClick && !canceled)
    Send<IPointerClickHandler>(press, T::PointerClick, &IPointerClickHandler::OnPointerClick, d);
  bool dragged = d.pointerDrag && d.dragging;
  if (dragged && !canceled) SendUp<IDropHandler>(over, T::Drop, &IDropHandler::OnDrop, d);
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  if (dragged)
    Send<IEndDragHandler>(d.pointerDrag.get(), T::EndDrag, &IEndDragHandler::OnEndDrag, d);
  d.dragging = false;
  d.pointerDrag = nullptr;
  EnterAndExit(d, nullptr);  // a lifted finger is over nothing
}

// Moves the hover from the old object's parent chain to the new one's, sparing shared ancestors.
// From panel/a to panel/b, a gets an exit and b an enter, while panel hears nothing.
void EventSystem::EnterAndExit(PointerEventData& d, GameObject* newEnter) {
  // Also taken when pointerEnter reads null though objects are still listed as hovered: they get
  // their exits, and the new chain is then entered from the start.
  if (!newEnter || !d.pointerEnter) {
    auto hovered = d.hovered;
    d.hovered.clear();
    for (auto& h : hovered)
      Send<IPointerExitHandler>(h.get(), T::PointerExit, &IPointerExitHandler::OnPointerExit, d);
    if (!newEnter) {
      d.pointerEnter = nullptr;
      return;
    }
  }
  GameObject* old = d.pointerEnter.get();
  if (old == newEnter) return;
  GameObject* common = CommonRoot(old, newEnter);
  for (GameObject* g = old; g && g != common; g = g->parent()) {
    Send<IPointerExitHandler>(g, T::PointerExit, &IPointerExitHandler::OnPointerExit, d);
    std::erase_if(d.hovered, [g](const Ref<GameObject>& r) { return r.get() == g || !r; });
  }
  d.pointerEnter = newEnter;
  d.enterEventCamera = d.pointerCurrentRaycast.eventCamera;
  for (GameObject* g = newEnter; g && g != common; g = g->parent()) {
    Send<IPointerEnterHandler>(g, T::PointerEnter, &IPointerEnterHandler::OnPointerEnter, d);
    d.hovered.push_back(g);
  }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
  GameObject* sel = GetEventHandler<ISelectHandler>(over, T::Select);
  // A press that does not lead to the selected object clears the selection; nothing new is
  // selected here.
  if (sel != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting_) {
    Debug::LogWarning("EventSystem: selection changed while a selection change was delivered");
    return;
  }
  if (go == selected_.get()) return;
  selecting_ = true;
  GameObject* old = selected_.get();
  // Set before either event, so both handlers already see the new selection; selecting_ refuses a
  // change made from inside them.
  selected_ = go;
  Execute<IDeselectHandler>(old, T::Deselect, [](IDeselectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(go, T::Select, [](ISelectHandler& h) { h.OnSelect(); });
  selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject() const {
  for (auto& p : pointers_)
    if (p && p->pointerEnter) return true;
  return false;
}

bool EventSystem::IsPointerOverGameObject(int id) const {
  if (id < 0 || id >= kMaxPointers) return false;
  return pointers_[id] && pointers_[id]->pointerEnter;
}

const PointerEventData* EventSystem::GetPointerEventData(int id) const {
  if (id < 0 || id >= kMaxPointers) return nullptr;
  return pointers_[id].get();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPos) {
  // A frame of its own, so that a query made from inside a handler leaves frame_ untouched for the
  // touches still to be processed.
  UiFrame frame;
  frame.Collect(world_);
  std::vector<RaycastResult> out;
  frame.Raycast(world_.Get<Input>().ScreenToCanvas(screenPos), out, false);
  for (auto& r : out) r.screenPosition = screenPos;
  return out;
}

RaycastResult EventSystem::Raycast(Vec2 screenPos) {
  auto all = RaycastAll(screenPos);
  // A miss gives an empty result, which tests false.
  return all.empty() ? RaycastResult{} : all.front();
}

}  // namespace eng

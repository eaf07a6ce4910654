/*
 * Queues raw input events and turns them into one stable state per frame. InputFeed only appends;
 * BeginFrame clears the previous frame's changes, passes queued events to Apply in order, then
 * rebuilds the touch list from the pointers. Apply can refuse an event, which holds it and all
 * later ones back, so a quick press and release stay visible in separate frames. Queries read the
 * finished state, and the canvas conversions derive from the current screen size.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace eng {

// ---- feed ---------------------------------------------------------------------------------

void InputFeed::PointerDown(int id, Vec2 p) {
  events_.push_back({Ev::Kind::Down, id, Vec3{p}, {}});
}
void InputFeed::PointerMove(int id, Vec2 p) {
  events_.push_back({Ev::Kind::Move, id, Vec3{p}, {}});
}
void InputFeed::PointerUp(int id, Vec2 p) { events_.push_back({Ev::Kind::Up, id, Vec3{p}, {}}); }
void InputFeed::PointerUp(int id) { events_.push_back({Ev::Kind::UpHere, id, {}, {}}); }
void InputFeed::PointerCancel(int id) { events_.push_back({Ev::Kind::Cancel, id, {}, {}}); }
void InputFeed::SetAcceleration(Vec3 g) { events_.push_back({Ev::Kind::Accel, 0, g, {}}); }
void InputFeed::KeyDown(std::string_view key) {
  std::string k = Input::CanonicalKey(key);
  events_.push_back({Ev::Kind::KeyDown, 0, {}, k});
  // Editing keys also reach text input the way a keyboard's text stream carries them.
  if (k == "backspace") events_.push_back({Ev::Kind::Text, 0, {}, "\b"});
  // Queued behind its key event, so if the key has to wait for the next frame, the text waits too.
  if (k == "return") events_.push_back({Ev::Kind::Text, 0, {}, "\n"});
}
void InputFeed::KeyUp(std::string_view key) {
  events_.push_back({Ev::Kind::KeyUp, 0, {}, Input::CanonicalKey(key)});
}
void InputFeed::Text(std::string_view utf8) {
  events_.push_back({Ev::Kind::Text, 0, {}, std::string(utf8)});
}

// ---- input --------------------------------------------------------------------------------

Input::Input(World& world) : world_(&world) { world_->AddSystem(Phase::Input, this); }
Input::~Input() {
  // The idle input has no world and was never added as a system.
  if (world_) world_->RemoveSystem(this);
}

Input& Input::current() {
  if (World* w = World::Current()) return w->Get<Input>();
  // No world yet (a tool asking before any scene exists): answer an idle input.
  static Input idle;
  return idle;
}

// Feeding and querying both go through this, so spellings match: "Left_Arrow" becomes "leftarrow",
// then "left". Whole names are compared, which keeps "backspace" apart from "back".
std::string Input::CanonicalKey(std::string_view key) {
  std::string k;
  for (char c : key)
    if (c != ' ' && c != '_') k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (k == "esc" || k == "back") return "escape";
  if (k == "enter" || k == "keypadenter") return "return";
  if (k == "leftarrow") return "left";
  if (k == "rightarrow") return "right";
  if (k == "uparrow") return "up";
  if (k == "downarrow") return "down";
  return k;
}

void Input::OnPhase(Phase phase) {
  if (phase == Phase::Input) BeginFrame();
}

// Returns false when the event must wait for the next frame. Events that are ignored return true,
// since refusing them would block the queue.
bool Input::Apply(const InputFeed::Ev& e) {
  using K = InputFeed::Ev::Kind;
  switch (e.kind) {
    case K::Down:
    case K::Move:
    case K::Up:
    case K::UpHere:
    case K::Cancel: {
      if (e.id < 0 || e.id >= kMaxPointers) {
        Debug::LogWarning("Input: pointer id " + std::to_string(e.id) + " ignored (expected 0.." +
                          std::to_string(kMaxPointers - 1) + ")");
        return true;
      }
      Pointer& p = pointers_[e.id];
      uint32_t bit = 1u << e.id;
      // Tells a pointer that changed this frame from one that was already up, so a late move or
      // release right after an up gives no warning.
      bool changed = (changedThisFrame_ & bit) != 0;
      if (e.kind == K::Down) {
        if (p.down) {
          p.pos = e.v.xy();  // a second down without an up: keep tracking it
          break;
        }
        if (changed) return false;  // went up this frame: the new press starts next frame
        p = Pointer{};
        p.down = true;
        p.phase = TouchPhase::Began;
        p.pos = p.lastFramePos = p.pressPos = e.v.xy();
        // The counter never restarts, so it orders presses across frames.
        p.order = ++downCounter_;
        changedThisFrame_ |= bit;
      } else if (e.kind == K::Move) {
        if (!p.down) {
          if (!changed)
            Debug::LogWarning("Input: pointer " + std::to_string(e.id) + " moved while up");
          break;
        }
        p.pos = e.v.xy();
      } else {
        if (!p.down) {
          if (!changed)
            Debug::LogWarning("Input: pointer " + std::to_string(e.id) + " released while up");
          break;
        }
        // Down and up queued together give Began in this frame and Ended in the next.
        if (changed) return false;  // went down this frame: it is seen held for one frame
        // UpHere and Cancel carry no position, so the last one stays.
        if (e.kind == K::Up) p.pos = e.v.xy();
        p.down = false;
        p.phase = e.kind == K::Cancel ? TouchPhase::Canceled : TouchPhase::Ended;
        changedThisFrame_ |= bit;
      }
      if (e.id == 0) mouse_ = p.pos;
      break;
    }
    case K::Accel:
      accel_ = e.v;
      break;
    case K::KeyDown:
      if (keysTaken_) break;
      // Released this frame: the new press waits, or the same key would be both up and down.
      if (keysUp_.count(e.s)) return false;
      // Repeated downs of a held key are not reported as new presses.
      if (keysHeld_.insert(e.s).second) keysDown_.insert(e.s);
      break;
    case K::KeyUp:
      if (keysTaken_) {
        // The key is forgotten without a key-up report, so it does not stay stuck as held.
        keysHeld_.erase(e.s);
        break;
      }
      // Pressed this frame: the release waits, so GetKey is true for at least one frame.
      if (keysDown_.count(e.s)) return false;
      if (keysHeld_.erase(e.s)) keysUp_.insert(e.s);
      break;
    case K::Text:
      if (!keysTaken_) text_ += e.s;
      break;
  }
  return true;
}

void Input::BeginFrame() {
  // These must be cleared before any event is applied, because Apply reads them as changes of this
  // frame. With them empty, the first queued event is always accepted, so a waiting queue keeps
  // advancing.
  changedThisFrame_ = 0;
  keysDown_.clear();
  keysUp_.clear();
  text_.clear();
  for (Pointer& p : pointers_) {
    if (!p.down) {
      p.phase = TouchPhase::Ended;
      continue;
    }
    // Taken before the events, so several moves in one frame add up to a single delta.
    p.lastFramePos = p.pos;
    p.phase = TouchPhase::Stationary;
  }
  // Apply in order; an event that would hide another change of the same pointer or key in
  // this frame (down and up together) waits, with everything after it, for the next frame.
  size_t n = 0;
  for (; n < feed_.events_.size(); ++n)
    if (!Apply(feed_.events_[n])) break;
  feed_.events_.erase(feed_.events_.begin(), feed_.events_.begin() + static_cast<long>(n));

  touches_.clear();
  for (int id = 0; id < kMaxPointers; ++id) {
    Pointer& p = pointers_[id];
    // A pointer that went up this frame is listed once more, so its Ended or Canceled phase can be
    // seen.
    bool ended = (changedThisFrame_ & (1u << id)) && !p.down;
    if (!p.down && !ended) continue;
    // Decided after all events, so Began and Ended are kept, and a pointer that moved and came
    // back stays Stationary.
    if (p.phase == TouchPhase::Stationary && !(p.pos == p.lastFramePos))
      p.phase = TouchPhase::Moved;
    Touch t;
    t.fingerId = id;
    t.phase = p.phase;
    t.position = p.pos;
    t.canvasPosition = ScreenToCanvas(p.pos);
    t.deltaPosition = p.phase == TouchPhase::Began ? Vec2{} : p.pos - p.lastFramePos;
    t.pressPosition = p.pressPos;
    touches_.push_back(t);
  }
  // The touch list was filled by id; this puts the earliest press first, so finger 1 precedes
  // finger 0 if it went down before it.
  std::sort(touches_.begin(), touches_.end(), [this](const Touch& a, const Touch& b) {
    return pointers_[a.fingerId].order < pointers_[b.fingerId].order;
  });
}

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return Touch{};
  return touches_[static_cast<size_t>(index)];
}

// The pointer refers into touches_, so it must not be kept past the next BeginFrame.
const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::GetMouseButtonDown(int button) const {
  return button == 0 && pointers_[0].phase == TouchPhase::Began && pointers_[0].down;
}
bool Input::GetMouseButton(int button) const { return button == 0 && pointers_[0].down; }
bool Input::GetMouseButtonUp(int button) const {
  // Bit 0 is pointer 0; a cancelled pointer counts as a button release too.
  return button == 0 && !pointers_[0].down && (changedThisFrame_ & 1u);
}

bool Input::GetKeyDown(std::string_view key) const {
  return keysDown_.count(CanonicalKey(key)) > 0;
}
bool Input::GetKey(std::string_view key) const { return keysHeld_.count(CanonicalKey(key)) > 0; }
bool Input::GetKeyUp(std::string_view key) const { return keysUp_.count(CanonicalKey(key)) > 0; }

void Input::SetScreenSize(int width, int height) {
  // A zero size would make canvasScale zero, and ScreenToCanvas divides by it.
  if (width <= 0 || height <= 0) {
    Debug::LogWarning("Input: screen size " + std::to_string(width) + "x" + std::to_string(height) +
                      " ignored (expected positive pixels)");
    return;
  }
  screenW_ = width;
  screenH_ = height;
}

float Input::canvasScale() const {
  // The smaller ratio makes the whole canvas fit. A 1440 x 1280 screen gives min(2, 1) = 1, so the
  // viewport is 720 wide with 360 pixels free on each side.
  return std::min(static_cast<float>(screenW_) / kCanvasWidth,
                  static_cast<float>(screenH_) / kCanvasHeight);
}

Rect Input::canvasViewport() const {
  float s = canvasScale();
  float w = kCanvasWidth * s, h = kCanvasHeight * s;
  return {(static_cast<float>(screenW_) - w) * 0.5f, (static_cast<float>(screenH_) - h) * 0.5f, w,
          h};
}

Vec2 Input::ScreenToCanvas(Vec2 screen) const {
  // The viewport's centre is the canvas origin: on that screen, pixel (360, 0) becomes (-360,
  // -640), the lower-left corner.
  return (screen - canvasViewport().Center()) / canvasScale();
}

Vec2 Input::CanvasToScreen(Vec2 canvas) const {
  return canvas * canvasScale() + canvasViewport().Center();
}

}  // namespace eng

#pragma once
// Pointer, touch, accelerometer and key state of the current frame, per world.
//
// A front end (desktop window) or a play script feeds raw events through InputFeed at any time;
// the Input phase at the start of each frame turns the queued events into this frame's state.
// Screen coordinates are pixels with the origin at the bottom-left corner, y up (a front end
// with a top-left origin flips y before feeding). Canvas coordinates are design-canvas units
// (720 x 1280, origin at the centre, y up), the canvas letterboxed into the screen.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace eng {

constexpr int kMaxPointers = 10;
constexpr float kCanvasWidth = 720;
constexpr float kCanvasHeight = 1280;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;        // screen pixels
  Vec2 canvasPosition;  // design-canvas units
  Vec2 deltaPosition;   // pixels moved since the previous frame
  Vec2 pressPosition;   // where it went down, screen pixels
};

// Raw events, queued until the next Input phase. Pointer ids are 0..9; id 0 is the "mouse".
class InputFeed {
 public:
  void PointerDown(int id, Vec2 screenPos);
  void PointerMove(int id, Vec2 screenPos);
  void PointerUp(int id, Vec2 screenPos);
  void PointerUp(int id);  // at its last position
  void PointerCancel(int id);
  void SetAcceleration(Vec3 g);
  // Key names: "Escape", "Space", "Return", "Backspace", "A", "Left", ... (case does not
  // matter; "Enter" and "Esc" are accepted, and "Back" is the device Back key, i.e. Escape).
  void KeyDown(std::string_view key);
  void KeyUp(std::string_view key);
  // Text typed on the keyboard (UTF-8). Backspace and Return keys add "\b" and "\n".
  void Text(std::string_view utf8);
  bool empty() const { return events_.empty(); }

 private:
  friend class Input;
  struct Ev {
    enum class Kind { Down, Move, Up, UpHere, Cancel, Accel, KeyDown, KeyUp, Text } kind;
    int id = 0;
    Vec3 v;
    std::string s;
  };
  std::vector<Ev> events_;
};

class Input : public WorldSystem {
 public:
  explicit Input(World& world);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The Input of the world whose frame is running.
  static Input& current();

  InputFeed& feed() { return feed_; }

  // Touches of this frame, in the order their fingers went down; ended ones stay for the
  // frame in which they ended.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const std::vector<Touch>& touches() const { return touches_; }
  Touch GetTouch(int index) const;
  // The touch of a finger id this frame, or null.
  const Touch* FindTouch(int fingerId) const;

  // Mouse-style view of pointer 0 (button 0 only).
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  // Last known position of pointer 0 in screen pixels (z = 0).
  Vec3 mousePosition() const { return Vec3{mouse_, 0}; }

  // Accelerometer in g, device axes (x right, y up the screen, z out of it).
  Vec3 acceleration() const { return accel_; }

  bool GetKeyDown(std::string_view key) const;
  bool GetKey(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  bool anyKeyDown() const { return !keysDown_.empty(); }
  // Text typed this frame ("\b" for backspace, "\n" for return).
  const std::string& inputString() const { return text_; }
  // While set, keys pressed and text typed reach nobody (a full-screen card over the game
  // takes them); a key let go meanwhile is simply no longer held.
  void SetKeysTaken(bool taken) { keysTaken_ = taken; }
  bool keysTaken() const { return keysTaken_; }

  // Screen size in pixels (720 x 1280 headless).
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  // The letterboxed rectangle the design canvas fills, in screen pixels.
  Rect canvasViewport() const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
  // Screen pixels per canvas unit.
  float canvasScale() const;

  void OnPhase(Phase phase) override;
  // Applies the queued events as one frame (the Input phase calls this).
  void BeginFrame();

  static std::string CanonicalKey(std::string_view key);

 private:
  struct Pointer {
    bool down = false;
    Vec2 pos;
    Vec2 lastFramePos;
    Vec2 pressPos;
    TouchPhase phase = TouchPhase::Ended;
    uint64_t order = 0;
  };
  Input() = default;  // the idle input answered when no world exists
  bool Apply(const InputFeed::Ev& e);

  World* world_ = nullptr;
  InputFeed feed_;
  Pointer pointers_[kMaxPointers];
  uint64_t downCounter_ = 0;
  uint32_t changedThisFrame_ = 0;  // bit per pointer: went down or up this frame
  std::vector<Touch> touches_;
  Vec2 mouse_;
  Vec3 accel_{0, -1, 0};
  std::unordered_set<std::string> keysHeld_, keysDown_, keysUp_;
  std::string text_;
  bool keysTaken_ = false;
  int screenW_ = 720, screenH_ = 1280;
};

// Screen size of the current world.
struct Screen {
  static int width() { return Input::current().screenWidth(); }
  static int height() { return Input::current().screenHeight(); }
};

}  // namespace eng

#pragma once
// Hold timer and multi-hold areas: an area held down for a time, or several areas held at once
// by different fingers. For the "hold it" riddles (29, 59, 205, 212, 214, 225) and the "all
// fingers at once" ones (32, 46, 136, 173, 193, 213).
#include <functional>
#include <vector>

namespace eng {
class Fields;
}

namespace levelkit {

// Pointer down on the area starts it, pointer up stops it and sets the held time back to 0. The
// level feeds it the frame time from its Update.
class HoldTimer {
 public:
  explicit HoldTimer(float seconds = 1) : needed_(seconds) {}
  void SetNeeded(float seconds) { needed_ = seconds; }
  // Declares the level's routed pointer methods (`OnPointDown`, `OnPointUp`, ...).
  void DescribeArea(eng::Fields& f, const char* down, const char* up);

  void Down();
  void Up();
  // Adds the frame's time while held; true once, on the frame the held time reaches the need.
  // After that the timer has ended and counts no more.
  bool Tick(float dt);
  // The held share of the need, 0..1 (for a progress bar).
  float progress() const;
  float held() const { return held_; }
  bool holding() const { return holding_; }
  bool ended() const { return ended_; }
  // Back to the start, not held (a level reset by hand).
  void Reset();

 private:
  float needed_;
  float held_ = 0;
  bool holding_ = false;
  bool ended_ = false;
};

// Areas 1..N that must all be held at once. Each area routes its pointer down and up with its
// index; the event system sends each finger's events to the area it pressed, so two fingers on
// two areas are two holds, and one finger holds one area.
class HoldAll {
 public:
  enum class Verdict { None, Wrong, Right };

  explicit HoldAll(int areas) : held_(areas > 1 ? areas : 1, false) {}
  // Declares `down(int)` and `up(int)`; `judge` gets every verdict but None.
  void DescribeAreas(eng::Fields& f, const char* down, const char* up,
                     std::function<void(Verdict)> judge);

  // An index outside 1..N, or an area already held, changes nothing.
  void Down(int index);
  // Judges first: unless ended, lifting while some area is not held is wrong, lifting while all
  // are held is right and ends. Then the area is let go.
  Verdict Up(int index);

  int count() const { return count_; }
  bool held(int index) const;
  bool ended() const { return ended_; }
  void Reset();

 private:
  std::vector<bool> held_;
  int count_ = 0;
  bool ended_ = false;
};

}  // namespace levelkit

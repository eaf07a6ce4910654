/*
 * Tracks pointer holds in two ways, both latched by `ended_` until Reset(). The timer adds up
 * frame time between Down() and Up() and reports success from Tick(). The multi-area version
 * counts held areas and gives its verdict when a finger lifts.
 */
#include "levels/kit/Hold.h"

#include <algorithm>

#include "engine/scene/Fields.h"

namespace levelkit {

void HoldTimer::DescribeArea(eng::Fields& f, const char* down, const char* up) {
  f.Method(down, [this] { Down(); });
  f.Method(up, [this] { Up(); });
}

void HoldTimer::Down() { holding_ = true; }

void HoldTimer::Up() {
  holding_ = false;
  held_ = 0;
}

bool HoldTimer::Tick(float dt) {
  if (ended_ || !holding_) return false;
  held_ += dt;
  if (held_ < needed_) return false;
  ended_ = true;
  return true;
}

float HoldTimer::progress() const {
  // A need of 0 or less reads as full, which avoids the division; 0.5 of 2 seconds gives 0.25.
  return needed_ > 0 ? std::clamp(held_ / needed_, 0.0f, 1.0f) : 1.0f;
}

void HoldTimer::Reset() {
  held_ = 0;
  holding_ = false;
  ended_ = false;
}

void HoldAll::DescribeAreas(eng::Fields& f, const char* down, const char* up,
                            std::function<void(Verdict)> judge) {
  f.Method<int>(down, std::function<void(int)>([this](int i) { Down(i); }));
  f.Method<int>(up, std::function<void(int)>([this, judge](int i) {
                  const Verdict v = Up(i);
                  if (v != Verdict::None && judge) judge(v);
                }));
}

void HoldAll::Down(int index) {
  // Refusing an area already held keeps `count_` equal to the true entries; a repeated press would
  // otherwise pass for another finger.
  if (index < 1 || index > static_cast<int>(held_.size()) || held_[index - 1]) return;
  held_[index - 1] = true;
  ++count_;
}

HoldAll::Verdict HoldAll::Up(int index) {
  Verdict v = Verdict::None;
  if (!ended_) {
    // Read before the release below lowers the count. With three areas, lifting at count 2 is
    // wrong and at count 3 right.
    v = count_ < static_cast<int>(held_.size()) ? Verdict::Wrong : Verdict::Right;
    ended_ = v == Verdict::Right;
  }
  if (held(index)) {
    held_[index - 1] = false;
    count_ = std::max(0, count_ - 1);
  }
  return v;
}

bool HoldAll::held(int index) const {
  return index >= 1 && index <= static_cast<int>(held_.size()) && held_[index - 1];
}

void HoldAll::Reset() {
  std::fill(held_.begin(), held_.end(), false);
  count_ = 0;
  ended_ = false;
}

}  // namespace levelkit

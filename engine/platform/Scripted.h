#pragma once
// Shared by the scripted services: they follow the world's unscaled time, and answer their
// asynchronous calls from a queue that Advance() drains, so a callback never runs inside the
// call that asked for it (as with the real services) and runs on the main thread.
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A service that moves on with the world's time (Platform::Advance reaches every one).
class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Advance(double seconds) = 0;
};

class ScriptedQueue {
 public:
  // Runs fn at the first Advance that reaches `delaySeconds` from now (0: the next Advance).
  void Post(double delaySeconds, std::function<void()> fn) {
    items_.push_back({now_ + (delaySeconds > 0 ? delaySeconds : 0), seq_++, std::move(fn)});
  }
  void Advance(double seconds) {
    if (seconds > 0) now_ += seconds;
    // What callbacks post now waits for a later Advance, so one call cannot spin forever.
    const unsigned long long limit = seq_;
    for (;;) {
      size_t best = items_.size();
      for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (it.seq >= limit || it.due > now_ + 1e-9) continue;
        if (best == items_.size() || it.due < items_[best].due ||
            (it.due == items_[best].due && it.seq < items_[best].seq))
          best = i;
      }
      if (best == items_.size()) return;
      auto fn = std::move(items_[best].fn);
      items_.erase(items_.begin() + static_cast<long>(best));
      if (fn) fn();
    }
  }
  size_t pending() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  struct Item {
    double due;
    unsigned long long seq;
    std::function<void()> fn;
  };
  std::vector<Item> items_;
  double now_ = 0;
  unsigned long long seq_ = 0;
};

}  // namespace eng

#pragma once
// A list of listeners (button clicks, value changes, end of editing). Listeners added or removed
// while it is being invoked take effect from the next invocation.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  // Returns an id for RemoveListener (std::function cannot be compared).
  uint64_t AddListener(Fn fn) {
    uint64_t id = ++nextId_;
    listeners_.push_back({id, std::make_shared<Fn>(std::move(fn))});
    return id;
  }
  void RemoveListener(uint64_t id) {
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (listeners_[i].id == id) {
        listeners_.erase(listeners_.begin() + static_cast<long>(i));
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& l : copy) (*l.fn)(args...);
  }

 private:
  struct Entry {
    uint64_t id;
    std::shared_ptr<Fn> fn;
  };
  std::vector<Entry> listeners_;
  uint64_t nextId_ = 0;
};

}  // namespace eng

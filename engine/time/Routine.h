#pragma once
// Routines: C++20 coroutines resumed by the frame loop, started on an object and ended with it
// (destroyed, or deactivated in the hierarchy).
//
//   eng::Routine Lamp::Blink() {
//     co_await eng::WaitForSeconds{0.5f};
//     gameObject()->SetActive(false);
//   }
//   eng::StartRoutine(gameObject(), Blink());  // or world().Get<RoutineScheduler>().Start(...)
//
// Write a routine as a non-static member function. clang 14 copies the function-type check's
// prologue (-fsanitize=function) of a free or static coroutine into its resume and destroy
// parts, which sanitizer coverage puts in sections of their own: the fuzz build then fails with
// "cannot represent a difference across sections". Member functions carry no such prologue.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/World.h"

namespace eng {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};
struct NextFrame {};
struct EndOfFrame {};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait : uint8_t { None, Seconds, Realtime, Until, While, NextFrame, EndOfFrame, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0;
    uint64_t frame = 0;
    std::function<bool()> condition;
    Handle child;
    World* world = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    ~promise_type() {
      if (child) child.destroy();
    }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(EndOfFrame);
    // Awaiting another routine runs it to its end first.
    struct ChildAwaiter {
      Handle child;
      promise_type* parent;
      bool await_ready() const noexcept { return !child; }
      bool await_suspend(std::coroutine_handle<>) noexcept;
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine r);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

class RoutineScheduler : public WorldSystem {
 public:
  explicit RoutineScheduler(World& world);
  ~RoutineScheduler() override;

  // Runs the routine at once up to its first wait. An owner that is not active in the
  // hierarchy cannot run routines: nothing starts and an empty id is returned.
  RoutineId Start(GameObject* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(GameObject* owner);
  void StopAll();
  bool Running(RoutineId id) const;
  size_t count() const { return entries_.size(); }

  void OnPhase(Phase phase) override;

 private:
  struct Entry {
    uint64_t id;
    ObjectId owner;
    bool hasOwner;
    Routine::Handle h;
    bool dead;
  };
  // Resumes h (and its awaited children) if its wait is over; true when it has finished.
  bool Advance(Routine::Handle h, bool endOfFrame);
  void Sweep();
  World& world_;
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  bool running_ = false;
};

// Shorthand: start on the owner's world.
RoutineId StartRoutine(GameObject* owner, Routine routine);

}  // namespace eng

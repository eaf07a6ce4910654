/*
 * Drives coroutines from the frame loop. Each co_await passes through an await_transform overload
 * that records the wait in the promise; OnPhase later tests it through Advance and resumes the
 * routine once it is over. The scheduler's entries own the coroutine frames, and a parent's
 * promise owns the child it waits for, so destroying a parent ends the whole chain. Stopping marks
 * entries dead, and Sweep destroys them outside a pass.
 */
#include "engine/time/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace eng {

using P = Routine::promise_type;

// Rethrows to learn the exception's type. After this returns the coroutine goes to its final
// suspend, so a failed routine counts as done and a waiting parent carries on.
void P::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("routine failed: ") + e.what());
  } catch (...) {
    Debug::LogError("routine failed");
  }
}

// Without a world in the promise a current world must exist.
static World& W(P* p) { return p->world ? *p->world : *World::Current(); }

std::suspend_always P::await_transform(WaitForSeconds w) {
  wait = Wait::Seconds;
  // The deadline is absolute and counted from the await: 0.5 seconds awaited at time 10 ends at
  // 10.5.
  until = W(this).time().time + w.seconds;
  return {};
}
std::suspend_always P::await_transform(WaitForSecondsRealtime w) {
  wait = Wait::Realtime;
  until = W(this).time().unscaledTime + w.seconds;
  return {};
}
std::suspend_always P::await_transform(WaitUntil w) {
  wait = Wait::Until;
  condition = std::move(w.condition);
  return {};
}
std::suspend_always P::await_transform(WaitWhile w) {
  wait = Wait::While;
  condition = std::move(w.condition);
  return {};
}
std::suspend_always P::await_transform(NextFrame) {
  wait = Wait::NextFrame;
  // Advance asks for a greater frame count, so a wait begun in frame 7 ends in frame 8 at the
  // earliest, even if a pass still follows in frame 7.
  frame = W(this).time().frameCount;
  return {};
}
std::suspend_always P::await_transform(EndOfFrame) {
  wait = Wait::EndOfFrame;
  return {};
}

P::ChildAwaiter P::await_transform(Routine r) {
  Handle h = r.Release();
  // The world must be set before the child first runs, since its timed waits read the clock.
  if (h) h.promise().world = world;
  return {h, this};
}

// Runs the child up to its first wait. If it is still unfinished, ownership moves to the parent's
// promise and Advance drives it from there.
bool P::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  child.resume();
  if (child.done()) {
    child.destroy();
    return false;  // finished at once: the parent goes on without a frame's pause
  }
  parent->wait = Wait::Child;
  parent->child = child;
  return true;
}

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {
  world_.AddSystem(Phase::Routines, this);
  world_.AddSystem(Phase::EndOfFrame, this);
}

RoutineScheduler::~RoutineScheduler() {
  StopAll();
  // StopAll leaves the sweep out while a pass is running; this call destroys the frames in that
  // case too.
  Sweep();
  world_.RemoveSystem(this);
}

// Takes the frame over from the Routine, so each early return must destroy it. A routine that ends
// without waiting never gets an entry, and its id is empty just as for one that was refused.
RoutineId RoutineScheduler::Start(GameObject* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (owner && !owner->activeInHierarchy()) {
    Debug::LogWarning("routine not started: '" + owner->name() + "' is inactive");
    h.destroy();
    return {};
  }
  h.promise().world = &world_;
  h.resume();
  if (h.done()) {
    h.destroy();
    return {};
  }
  uint64_t id = nextId_++;
  entries_.push_back({id, owner ? owner->id() : ObjectId{}, owner != nullptr, h, false});
  return {id};
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id.value) e.dead = true;
  // During a pass the routine being stopped may be the one now executing, and destroying a
  // coroutine that is not suspended is undefined; OnPhase sweeps when it is done.
  if (!running_) Sweep();
}

void RoutineScheduler::StopAll(GameObject* owner) {
  if (!owner) return;
  for (auto& e : entries_)
    if (e.hasOwner && e.owner == owner->id()) e.dead = true;
  if (!running_) Sweep();
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_) e.dead = true;
  if (!running_) Sweep();
}

bool RoutineScheduler::Running(RoutineId id) const {
  for (auto& e : entries_)
    if (e.id == id.value) return !e.dead;
  return false;
}

// The first switch picks the phase and descends to the innermost child; the second tests timers
// and conditions. When a child finishes, its parent resumes in the same call, without losing a
// frame.
bool RoutineScheduler::Advance(Routine::Handle h, bool endOfFrame) {
  P& p = h.promise();
  const Time& t = world_.time();
  switch (p.wait) {
    case Routine::Wait::Child:
      if (!Advance(p.child, endOfFrame)) return false;
      p.child.destroy();
      p.child = {};
      break;
    case Routine::Wait::EndOfFrame:
      if (!endOfFrame) return false;
      break;
    default:
      if (endOfFrame) return false;
      break;
  }
  switch (p.wait) {
    case Routine::Wait::Seconds:
      // The tolerance keeps a clock that is short of the deadline by rounding alone from costing
      // another frame.
      if (t.time + 1e-9 < p.until) return false;
      break;
    case Routine::Wait::Realtime:
      if (t.unscaledTime + 1e-9 < p.until) return false;
      break;
    case Routine::Wait::Until:
      // An empty function never ends this wait, whereas it ends a WaitWhile at once.
      if (!p.condition || !p.condition()) return false;
      break;
    case Routine::Wait::While:
      if (p.condition && p.condition()) return false;
      break;
    case Routine::Wait::NextFrame:
      if (t.frameCount <= p.frame) return false;
      break;
    default:
      break;
  }
  // Reset before resuming: the resumed body writes its next wait into these same fields.
  p.wait = Routine::Wait::None;
  p.condition = nullptr;
  h.resume();
  return h.done();
}

void RoutineScheduler::OnPhase(Phase phase) {
  bool eof = phase == Phase::EndOfFrame;
  running_ = true;
  size_t n = entries_.size();  // routines started now take their first wait next frame
  // Indexed access, because a resumed routine may start others and the growing vector would
  // invalidate iterators and references.
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].dead) continue;
    if (entries_[i].hasOwner) {
      GameObject* g = ObjectTable::Lookup(entries_[i].owner);
      if (!g || !g->activeInHierarchy() || g->pendingDestroy()) {
        entries_[i].dead = true;
        continue;
      }
    }
    Routine::Handle h = entries_[i].h;
    if (Advance(h, eof)) entries_[i].dead = true;
  }
  running_ = false;
  Sweep();
}

void RoutineScheduler::Sweep() {
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
    // Each entry is tested once, so each dead frame is destroyed exactly once, along with any
    // child its promise holds.
    if (!e.dead) return false;
    e.h.destroy();
    return true;
  });
  entries_.erase(it, entries_.end());
}

RoutineId StartRoutine(GameObject* owner, Routine routine) {
  // Without an owner the current world is used and must exist.
  World* w = owner ? &owner->world() : World::Current();
  return w->Get<RoutineScheduler>().Start(owner, std::move(routine));
}

}  // namespace eng

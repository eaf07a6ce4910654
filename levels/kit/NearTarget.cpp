/*
 * Measures flat world distance and watches for one object to reach another. Start() puts the
 * settings in a State shared by the handle and the frame timer, and the timer runs Test() on it.
 * Test() disarms as it fires, and Arm() allows another firing as long as the timer still runs.
 */
#include "levels/kit/NearTarget.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/PerFrame.h"
#include "toolkit/DragUI.h"

namespace levelkit {

float WorldDistance2D(const eng::GameObject* a, const eng::GameObject* b) {
  // 0 would read as touching, so WithinWorld() checks for missing objects itself.
  if (!a || !b) return 0;
  return eng::Vec2::Distance(a->transform().position().xy(), b->transform().position().xy());
}

bool WithinWorld(const eng::GameObject* a, const eng::GameObject* b, float distance) {
  return a && b && WorldDistance2D(a, b) <= distance;
}

struct NearWatch::State {
  eng::Ref<eng::GameObject> object, target;
  NearOptions options;
  std::function<void()> onReached;
  bool armed = true;
  int fired = 0;

  void Test() {
    eng::GameObject* go = object.get();
    eng::GameObject* to = target.get();
    if (!armed || !go || !to) return;
    DragUI* drag = go->GetComponent<DragUI>();
    // With this option set, an object that has no DragUI cannot fire.
    if (options.onlyWhileDragged && !(drag && drag->isDraging)) return;
    if (!WithinWorld(go, to, options.distance)) return;
    // Cleared before `onReached` runs, so a callback may call Arm() and have it last; the next
    // frame then tests again.
    armed = false;
    ++fired;
    if ((options.stopDrag || options.snap) && drag) {
      drag->SetActiveDrag(false);
      drag->isDraging = false;  // its end of drag no longer comes
    }
    if (options.snap) {
      const eng::Vec3 at = to->transform().position();
      // Tweens already running on the object would go on moving it away from the snap.
      eng::Tweens::KillTweensOf(go);
      if (options.snapSeconds > 0)
        eng::Tweens::Move(go, at, options.snapSeconds);
      else
        go->transform().SetPosition(at);
    }
    // With a timed snap this runs as the glide starts, not when the object arrives.
    if (onReached) onReached();
  }
};

NearWatch NearWatch::Start(eng::GameObject* owner, eng::GameObject* object, eng::GameObject* target,
                           NearOptions options, std::function<void()> onReached) {
  NearWatch w;
  w.state_ = std::make_shared<State>();
  w.state_->object = object;
  w.state_->target = target;
  w.state_->options = options;
  w.state_->onReached = std::move(onReached);
  // The timer holds the state (the level may drop the handle); the handle only steers it.
  w.tick_ = EachFrame(owner, [s = w.state_] { s->Test(); });
  return w;
}

void NearWatch::Arm() {
  if (state_) state_->armed = true;
}

void NearWatch::Stop() { tick_.Dispose(); }

// False before Start(), after firing until Arm(), and after Stop(), even if Arm() is called then.
bool NearWatch::armed() const { return state_ && state_->armed && tick_.active(); }

int NearWatch::fired() const { return state_ ? state_->fired : 0; }

}  // namespace levelkit

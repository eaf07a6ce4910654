/*
 * Runs two steps that meet in one shared State. A zoom watch sets `grown`, and a frame check waits
 * for that before it measures the distance to the target. Once near, it sets `placed`, releases
 * the drag, calls `onPlaced` and starts the glide, which ends in `onArrived`.
 */
#include "levels/kit/GrowAndPlace.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/ZoomWait.h"
#include "toolkit/DragUI.h"
#include "toolkit/ZoomObject.h"

namespace levelkit {

struct GrowAndPlace::State {
  bool grown = false, placed = false;
};

void GrowAndPlace::Start(eng::GameObject* owner, ZoomObject* zoom, eng::GameObject* target,
                         GrowAndPlaceOptions options, std::function<void()> onPlaced,
                         std::function<void()> onArrived) {
  // A new State makes grown() and placed() read false again, even if a missing argument ends the
  // call below.
  state_ = std::make_shared<State>();
  if (!owner || !zoom || !target) return;
  auto s = state_;
  WaitForZoom(owner, zoom, ZoomGoal::AtLeast, options.scale, [s] { s->grown = true; });
  eng::Ref<eng::GameObject> object(zoom->gameObject()), goal(target);
  tick_ = EachFrame(owner, [s, object, goal, options, onPlaced = std::move(onPlaced),
                            onArrived = std::move(onArrived)] {
    if (!s->grown || s->placed || !object || !goal) return;
    if (!WithinWorld(object.get(), goal.get(), options.distance)) return;
    // Set before anything else, because the object stays near the target during the glide and
    // later frames would start it again.
    s->placed = true;
    // The finger lets go of it, or it would fight the glide.
    if (auto* drag = object->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    if (onPlaced) onPlaced();
    eng::Tweens::Move(object.get(), goal->transform().position(), options.glideSeconds)
        .OnComplete(onArrived);
  });
}

bool GrowAndPlace::grown() const { return state_ && state_->grown; }
bool GrowAndPlace::placed() const { return state_ && state_->placed; }

}  // namespace levelkit

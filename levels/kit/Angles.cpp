/*
 * Brings angles into one range and turns an object by the angle a finger sweeps round its centre.
 * AngleZ, InWindow and TurnByDrag all rest on Normalize360. A drag stores the starting angles of
 * finger and object, and each move is worked out from those two, so errors do not add up from
 * event to event.
 */
#include "levels/kit/Angles.h"

#include <cmath>
#include <memory>

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtility.h"

namespace levelkit {

float Normalize360(float deg) {
  float a = std::fmod(deg, 360.0f);
  if (a < 0) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;  // -1e-6 would round to 360 after the add
}

float AngleZ(const eng::Transform& t) { return Normalize360(t.localEulerAngles().z); }

bool InWindow(float deg, float from, float to) {
  const float a = Normalize360(deg), lo = Normalize360(from), hi = Normalize360(to);
  // With lo above hi the arc passes 0 and one side is enough: for 350 to 10, 355 passes the first
  // test and 5 the second. From 0 to 360 both ends become 0, and only 0 fits.
  return lo <= hi ? (a >= lo && a <= hi) : (a >= lo || a <= hi);
}

[[maybe_unused]] static const bool registeredTurnByDrag = eng::ComponentRegistry::Register(
    "LevelKit_TurnByDrag",
    []() -> std::unique_ptr<eng::Component> { return std::make_unique<TurnByDrag>(); },
    sizeof(TurnByDrag));

void TurnByDrag::Describe(eng::Fields& f) {
  f.Field("isCanTurn", isCanTurn);
  f.Event("onTurn", onTurn);
}

bool TurnByDrag::FingerAngle(const eng::PointerEventData& d, float& out) const {
  const eng::Canvas* c = eng::FindCanvas(gameObject());
  const eng::Camera* cam = c ? c->rootCanvas()->eventCamera() : nullptr;
  const eng::Vec2 at = eng::ScreenToCanvasWorld(transform(), d.position, cam);
  const eng::Vec2 v = at - transform().position().xy();
  if (v.x == 0 && v.y == 0) return false;
  out = std::atan2(v.y, v.x) * eng::kRad2Deg;
  return true;
}

void TurnByDrag::OnBeginDrag(eng::PointerEventData& d) {
  if (!isCanTurn) return;
  isTurning = FingerAngle(d, grabAngle_);
  startAngle_ = AngleZ(transform());
}

void TurnByDrag::OnDrag(eng::PointerEventData& d) {
  if (!isCanTurn) return;
  float now = 0;
  if (!FingerAngle(d, now)) return;  // on the centre the direction means nothing
  if (!isTurning) {                  // began on the centre: the first usable point is the grab
    isTurning = true;
    grabAngle_ = now;
    startAngle_ = AngleZ(transform());
    return;
  }
  // atan2 jumps from 180 to -180, and normalising undoes it: start 350, grab 170, now -170 gives
  // 10, a turn of 20.
  const float angle = Normalize360(startAngle_ + now - grabAngle_);
  transform().SetLocalRotationZ(angle);
  onTurn.Invoke(angle);
}

void TurnByDrag::OnEndDrag(eng::PointerEventData&) { isTurning = false; }

}  // namespace levelkit

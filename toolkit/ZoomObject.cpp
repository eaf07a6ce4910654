/*
 * Scales an object by the change in distance between two fingers. EnterInObject opens and closes
 * the gate that Update checks, and Update works from the current touches alone, keeping no pinch
 * state between frames.
 */
#include "toolkit/ZoomObject.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/World.h"

using eng::Vec2;

QV_REGISTER_COMPONENT(ZoomObject);

void ZoomObject::Describe(eng::Fields& f) {
  f.Field("scaleFactor", scaleFactor);
  f.Field("minScale", minScale);
  f.Field("maxScale", maxScale);
  f.Field("typeZoom", typeZoom);
  f.Method<bool>("EnterInObject", [this](bool on) { EnterInObject(on); });
}

void ZoomObject::Update() {
  if (!isCanZoom || !isEnterInObject) return;
  std::vector<const eng::Touch*> down;
  // Touches that ended or were cancelled can still be listed, and must not count towards the two
  // fingers.
  for (const eng::Touch& t : world().Get<eng::Input>().touches())
    if (t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled)
      down.push_back(&t);
  if (down.size() != 2) return;
  const eng::Touch& a = *down[0];
  const eng::Touch& b = *down[1];
  // Subtracting each finger's movement gives the distance one step earlier.
  float before = Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  float now = Vec2::Distance(a.position, b.position);
  float m = before - now;  // positive when the fingers close
  if (typeZoom == TypeZoom::OnlyZoomOut && !(m > 0)) return;
  if (typeZoom == TypeZoom::OnlyZoomIn && !(m <= 0)) return;
  eng::Vec3 s = transform().localScale();
  // With the default factor 0.5, closing by one pixel takes a scale of 1.5 to 1.0; the clamp stops
  // larger pinches at the limits.
  transform().SetLocalScale(eng::Vec3{eng::Clamp(s.x - m * scaleFactor, minScale, maxScale),
                                      eng::Clamp(s.y - m * scaleFactor, minScale, maxScale), 0});
}

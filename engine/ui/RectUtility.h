#pragma once
// Conversions between screen pixels and a rectangle's own frame. `cam` is the camera of the
// rectangle's canvas (Canvas::eventCamera, PointerEventData::pressEventCamera); null means an
// overlay canvas, mapped through the rectangle's root canvas.
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace eng {

class Camera;

// Axis-aligned bounds of a rectangle carried through a map.
Rect MappedBounds(const Affine& m, const Rect& r);
// A world point lies inside the rectangle, tested in the rectangle's own frame.
bool RectContainsWorldPoint(const Transform& rect, Vec2 world);
// Screen pixels to the world point under them for the rectangle's canvas.
Vec2 ScreenToCanvasWorld(const Transform& rect, Vec2 screen, const Camera* cam);
// False (and `local` untouched) when the rectangle is scaled to nothing.
bool ScreenPointToLocalPointInRectangle(const Transform& rect, Vec2 screen, const Camera* cam,
                                        Vec2& local);
bool ScreenPointToWorldPointInRectangle(const Transform& rect, Vec2 screen, const Camera* cam,
                                        Vec3& world);
bool RectangleContainsScreenPoint(const Transform& rect, Vec2 screen, const Camera* cam);

}  // namespace eng

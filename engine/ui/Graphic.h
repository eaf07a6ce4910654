#pragma once
// Something a canvas draws in its rectangle: an image or a text. It takes pointer hits where
// raycastTarget is set.
#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace eng {

class Canvas;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Multiplies the colour when drawn; controls use it for their press and disabled tints so
  // that scripts keep full use of `color`.
  Color tint{1, 1, 1, 1};

  void SetAlpha(float a) { color.a = a; }
  Canvas* canvas() const;
  // The pointer at a world point lies inside the rectangle (tested in the object's own frame,
  // so rotated and scaled rectangles hit where they show).
  bool ContainsWorldPoint(Vec2 world) const;

  void Describe(Fields& f) override;
};

}  // namespace eng

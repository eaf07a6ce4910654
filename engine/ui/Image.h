#pragma once
// A sprite (or a plain coloured rectangle when it has none), optionally filled part way.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
  QV_COMPONENT(Image)
 public:
  enum Type : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum FillMethod : int {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
  };
  // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
  // 1 right, 2 top, 3 left.

  std::string sprite;  // "emoji:🐸", "shape:round", "path/in/resources.png"; empty = plain
  int type = Simple;
  int fillMethod = Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void SetSprite(std::string name) { sprite = std::move(name); }
  // Sizes the rectangle to the sprite's own size.
  void SetNativeSize();
  void SetFillAmount(float v) { fillAmount = Clamp01(v); }

  void Describe(Fields& f) override;
};

}  // namespace eng

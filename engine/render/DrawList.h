#pragma once
// What one frame shows, flattened: the UI builds it in draw order, a back end rasterizes it.
// Coordinates are design-canvas units (720 x 1280, origin at the centre, y up); the back end
// maps them to its pixels, letterboxing when the target is not 9:16.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct SpriteDraw {
  std::string sprite;  // "emoji:🐸", "shape:round", "path/in/resources.png"; empty = plain rect
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom,
                       // 1 right, 2 top, 3 left
  bool fillClockwise = true;
  bool preserveAspect = false;
  bool operator==(const SpriteDraw&) const = default;
};

struct TextDraw {
  std::string text;  // UTF-8, may hold <color=#rrggbb>..</color> when richText
  float fontSize = 36;
  bool bold = false;
  bool richText = true;
  bool wrap = true;
  bool bestFit = false;
  float minSize = 10, maxSize = 40;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::string language;  // current language name, picks CJK faces ("Japanese", "Chinese", ...)
  bool operator==(const TextDraw&) const = default;
};

struct DrawItem {
  enum class Kind { Sprite, Text };
  Kind kind = Kind::Sprite;
  Affine toCanvas;          // local space of the rectangle (centre origin) to canvas units
  Vec2 size;                // rectangle width and height in local units
  Color color{1, 1, 1, 1};  // tint with every parent canvas group's alpha folded in
  bool clip = false;        // clipped to clipRect (a mask above it)
  Rect clipRect;            // canvas units
  SpriteDraw sprite;
  TextDraw text;
  bool operator==(const DrawItem&) const = default;
};

struct DrawList {
  Color clear{0, 0, 0, 1};
  std::vector<DrawItem> items;
  void Clear() { items.clear(); }
  // Exactly equal lists draw the same picture (a window skips presenting it again).
  bool operator==(const DrawList&) const = default;
};

}  // namespace eng

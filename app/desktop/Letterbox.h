#pragma once
// The 9:16 design canvas placed in a window of any shape: scaled to fit, centred, bars around.
#include "engine/core/Math.h"

namespace app {

struct Letterbox {
  float scale = 1;       // drawable pixels per canvas unit
  float x = 0, y = 0;    // top-left of the canvas area, drawable pixels (y down)
  float w = 720, h = 1280;

  static Letterbox Fit(float drawableW, float drawableH, float canvasW = 720, float canvasH = 1280) {
    Letterbox b;
    b.scale = std::min(drawableW / canvasW, drawableH / canvasH);
    if (b.scale <= 0) b.scale = 1;
    b.w = canvasW * b.scale;
    b.h = canvasH * b.scale;
    b.x = (drawableW - b.w) * 0.5f;
    b.y = (drawableH - b.h) * 0.5f;
    return b;
  }
  // Drawable pixel (y down) to canvas units (origin centre, y up).
  eng::Vec2 ToCanvas(float px, float py) const {
    return {(px - x) / scale - w / scale * 0.5f, h / scale * 0.5f - (py - y) / scale};
  }
  bool Inside(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

}  // namespace app

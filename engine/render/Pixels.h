#pragma once
// CPU-side pixel helpers shared by text, sprites and the back end. Every surface here is 32-bit
// ARGB8888 with straight (not premultiplied) alpha, the format SDL_ttf renders and SDL blends.
#include <SDL2/SDL_surface.h>

#include <memory>

#include "engine/core/Math.h"

namespace eng {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Transparent ARGB8888 surface (null when w or h is not positive or memory runs out).
SurfacePtr NewArgbSurface(int w, int h);
// Copy in ARGB8888, whatever the source format.
SurfacePtr ToArgb(SDL_Surface* src);

// Area-averaged resize (weighted by alpha so transparent pixels do not darken edges); good for
// large reductions where bilinear sampling would alias. The result has `pad` transparent pixels
// on each side around the w x h picture.
SurfacePtr ResampleArea(SDL_Surface* src, int w, int h, int pad = 0);

// Draws src over dst at (x, y), src colour multiplied by tint, straight-alpha "over".
void CompositeOver(SDL_Surface* dst, SDL_Surface* src, int x, int y, Color tint = Color::White());

// Reads one pixel as a colour (0..255 channels), for tests and tools.
SDL_Color PixelAt(SDL_Surface* s, int x, int y);

}  // namespace eng

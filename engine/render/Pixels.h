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

// Blends the src rectangle (w x h from sx, sy) over dst at (dx, dy), src multiplied by mod, with
// the integer arithmetic of SDL's modulated "blend" blit, so the result is the same to the bit;
// it runs many times faster on the flat areas of shapes and the clear space around glyphs. Both
// surfaces are ARGB8888 and the rectangles must lie inside them.
void BlendModulated(const SDL_Surface* src, int sx, int sy, int w, int h, SDL_Surface* dst, int dx,
                    int dy, SDL_Color mod);

// Blends the colour c over the rectangle r of dst (ARGB8888, r inside it) with the arithmetic of
// SDL's blended rect fill, the same to the bit.
void BlendFill(SDL_Surface* dst, const SDL_Rect& r, SDL_Color c);

// Reads one pixel as a colour (0..255 channels), for tests and tools.
SDL_Color PixelAt(SDL_Surface* s, int x, int y);

}  // namespace eng

#pragma once
// Drawing without a display: a 32-bit surface with SDL's software renderer on it. Needs no
// video driver and no SDL_Init, so headless runs, shots and tests all work the same.
#include <SDL2/SDL_render.h>
#include <SDL2/SDL_surface.h>

#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

namespace eng {

class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height, FontLibrary& fonts = FontLibrary::Default());
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  // Draws the list and returns the finished surface (owned by the target; null if !ok()).
  SDL_Surface* Render(const DrawList& list);
  SDL_Surface* surface() const { return surface_; }
  Renderer* renderer() { return renderer_.get(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

// Writes the surface as a PNG; false (and a logged error) when it cannot.
bool SavePNG(SDL_Surface* surface, const std::string& path);
// The surface as the bytes of an RGBA PNG; false when it is empty or cannot be packed.
bool EncodePNG(SDL_Surface* surface, std::string& out);
// One-shot: draws the list at width x height and saves it.
bool RenderToPNG(const DrawList& list, int width, int height, const std::string& path,
                 FontLibrary& fonts = FontLibrary::Default());

}  // namespace eng

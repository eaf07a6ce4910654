#include "engine/render/Offscreen.h"

#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"

namespace eng {

OffscreenTarget::OffscreenTarget(int width, int height, FontLibrary& fonts) {
  if (width <= 0 || height <= 0) {
    Debug::LogError("Offscreen: size " + std::to_string(width) + "x" + std::to_string(height) +
                    " is not positive");
    return;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    Debug::LogError(std::string("Offscreen: no software renderer: ") + SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<Renderer>(sdl_, fonts, surface_);
}

OffscreenTarget::~OffscreenTarget() {
  renderer_.reset();  // its textures belong to sdl_
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* OffscreenTarget::Render(const DrawList& list) {
  if (!renderer_) return nullptr;
  renderer_->Draw(list);
  SDL_RenderFlush(sdl_);
  return surface_;
}

bool SavePNG(SDL_Surface* surface, const std::string& path) {
  if (!surface) {
    Debug::LogError("SavePNG: nothing to save to " + path);
    return false;
  }
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    Debug::LogError("SavePNG: cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

bool RenderToPNG(const DrawList& list, int width, int height, const std::string& path,
                 FontLibrary& fonts) {
  OffscreenTarget target(width, height, fonts);
  return SavePNG(target.Render(list), path);
}

}  // namespace eng

#pragma once
// Draws a DrawList with an SDL_Renderer: the software one on a surface (headless runs, shots,
// tests) or a window's accelerated one. The 720 x 1280 canvas is letterboxed into the output.
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextLayout.h"

namespace eng {

// Where the 9:16 canvas lands in an output of any size; the rest are black bars.
struct Letterbox {
  static constexpr float kCanvasWidth = 720, kCanvasHeight = 1280;
  float scale = 1;  // pixels per canvas unit
  float offsetX = 0, offsetY = 0;
  int width = 0, height = 0;  // the whole output

  static Letterbox For(int outputWidth, int outputHeight);
  // Canvas units (origin centre, y up) to output pixels (origin top-left, y down).
  Vec2 ToPixels(Vec2 canvas) const;
  // Output pixels back to canvas units (where a click lands on the canvas).
  Vec2 ToCanvas(Vec2 pixels) const;
  bool Inside(Vec2 pixels) const;
  // The same as an affine map, so item transforms compose with it.
  Affine CanvasToPixels() const;
  SDL_Rect Viewport() const;
  bool operator==(const Letterbox&) const = default;
};

class Renderer {
 public:
  // `pixels`, when given, is the surface a software target draws on: tinted pictures are then
  // blended into it directly, bit for bit as SDL would, without SDL's slow modulating blitter.
  explicit Renderer(SDL_Renderer* target, FontLibrary& fonts = FontLibrary::Default(),
                    SDL_Surface* pixels = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the list over the target's whole output; nothing is presented.
  void Draw(const DrawList& list);

  struct Stats {
    int texturesMade = 0;    // in the last Draw
    int texturesReused = 0;  // in the last Draw
    int blendedDirect = 0;   // pictures blended in place in the last Draw, see the constructor
    size_t cached = 0;       // textures kept now
  };
  const Stats& stats() const { return stats_; }
  // Forgets every texture and laid-out text (the next frame builds them again).
  void ClearCaches();

  SDL_Renderer* target() const { return target_; }
  TextShaper& shaper() { return shaper_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    float x = 0, y = 0;  // text: top-left of the picture in the box, pixels
    bool baked = false;  // text colour is in the pixels
    uint64_t lastUsed = 0;
    std::shared_ptr<SDL_Surface> pixels;  // kept for a software target, see DrawPicture
    uint64_t copiedAt = 0;                // frame its last turned copy was made
    bool direct = false;                  // a turned way drawn without a copy, see DrawPicture
  };
  void DrawSprite(const DrawItem& item, const Affine& toPx);
  void DrawText(const DrawItem& item, const Affine& toPx);
  // Draws the picture of `key` over the fan (local points, padded half size HW x HH).
  void DrawPicture(const std::string& key, Entry& e, const std::vector<Vec2>& fan,
                   const Affine& toPx, float HW, float HH, SDL_Color color);
  // The tinted upright unscaled case of DrawFan, done in place; false when it does not apply.
  bool BlendDirect(const Entry& e, const std::vector<Vec2>& fan, const Affine& toPx, float HW,
                   float HH, SDL_Color color);
  // A turned, scaled or radially cut picture drawn onto the software target's surface without a
  // copy; false when it does not apply.
  bool TurnDirect(const Entry& e, const std::vector<Vec2>& fan, const Affine& toPx, float HW,
                  float HH, SDL_Color color);
  // A translucent upright rect blended onto the software target's surface; false when it does
  // not apply.
  bool FillDirect(const SDL_FRect& r, SDL_Color color);
  void Blit(const Entry& e, const std::vector<Vec2>& fan, const Affine& toPx, float HW, float HH,
            SDL_Color color);
  Entry* Find(const std::string& key);
  Entry* Store(const std::string& key, SurfacePtr surface, float x = 0, float y = 0,
               bool baked = false);
  void Evict();

  SDL_Renderer* target_;
  bool software_ = false;
  SDL_Surface* pixels_ = nullptr;  // see the constructor
  SDL_Rect clip_{};                // the clip of the item being drawn, pixels
  SurfacePtr scratch_;             // turned pixels on their way to the surface, see TurnDirect
  TextShaper shaper_;
  SpriteImages images_;
  std::unordered_map<std::string, Entry> cache_;
  uint64_t frame_ = 0;
  Stats stats_;
};

}  // namespace eng

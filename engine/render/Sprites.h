#pragma once
// Pictures by name: "emoji:🐸" (a colour emoji glyph), "shape:rect|round|circle|ring|line" (drawn
// in white and tinted), "texture:NAME" (a picture made at run time, see RuntimeTextures), or a
// PNG path relative to the resources folder. Empty = plain rect.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Pixels.h"

namespace eng {

enum class ShapeKind { Rect, Round, Circle, Ring, Line };

struct SpriteRef {
  enum class Kind { Rect, Shape, Emoji, Image, Unknown };
  Kind kind = Kind::Rect;
  ShapeKind shape = ShapeKind::Rect;
  std::string value;  // emoji text or image path
};

SpriteRef ParseSprite(const std::string& sprite);

// Size the sprite has at scale one: emoji 128 x 128, shapes 100 x 100, a PNG its pixel size;
// anything unknown (or unreadable) 100 x 100.
Vec2 NativeSpriteSize(const std::string& sprite);

// Folder PNG sprites are read from (Resources::DefaultRoot() unless changed).
std::string ResourceRoot();
void SetResourceRoot(const std::string& root);
// Full path of a resource, or false (logged once) for absolute paths and paths with "..".
bool ResolveResourcePath(const std::string& relative, std::string& full);

// A white shape with anti-aliased edges, w x h pixels plus `pad` clear pixels on each side.
SurfacePtr MakeShapeSurface(ShapeKind shape, int w, int h, int pad);

// Pictures made while the game runs (a decoded screen capture), drawn as "texture:NAME". A name
// is drawn from the first picture given to it; give each new picture a new name.
struct RuntimeTextures {
  static constexpr const char* kPrefix = "texture:";
  // Decodes PNG (or any SDL_image format) bytes into the texture `name` ("texture:" + name is
  // then the sprite). False, with nothing changed, when the bytes do not decode.
  static bool Decode(const std::string& name, const void* bytes, size_t size);
  static void Set(const std::string& name, SurfacePtr surface);
  // The picture, or null.
  static SDL_Surface* Find(const std::string& name);
  static void Remove(const std::string& name);
  // Pictures held now (leak checks).
  static size_t Count();
};

// Source pictures at their own resolution, loaded once.
class SpriteImages {
 public:
  explicit SpriteImages(FontLibrary& fonts) : fonts_(fonts) {}
  // The emoji on a 128 x 128 square (null when the emoji font is missing).
  SDL_Surface* Emoji(const std::string& utf8);
  // A PNG under the resource root, in ARGB8888 (null, logged once, when it cannot be read).
  SDL_Surface* Image(const std::string& path);
  // Either of the two for a parsed sprite; null for shapes.
  SDL_Surface* Source(const SpriteRef& ref);
  void Clear() { emoji_.clear(), images_.clear(); }
  // Pictures are stamped with `now` when asked for; DropUnusedBefore lets go of the ones not
  // asked for since `stamp` (a level's emoji go once it has gone), so a long run stays small.
  void SetNow(uint64_t now) { now_ = now; }
  void DropUnusedBefore(uint64_t stamp);
  size_t size() const { return emoji_.size() + images_.size(); }

 private:
  struct Picture {
    SurfacePtr surface;
    uint64_t used = 0;
  };
  FontLibrary& fonts_;
  std::unordered_map<std::string, Picture> emoji_, images_;
  uint64_t now_ = 0;
};

}  // namespace eng

/*
 * Turns sprite names into pictures and sizes. ParseSprite sorts a name by its prefix, and
 * NativeSpriteSize and SpriteImages::Source act on the resulting kind; files go through
 * ResolveResourcePath, run-time pictures through the shared RuntimeTextures map. SpriteImages
 * keeps emoji and file pictures stamped with their last use, failed ones included, so a bad
 * picture is not tried again until it is dropped. The resource root, the run-time pictures, the
 * size cache and the reported messages are shared by the whole process, each behind its own mutex;
 * the SpriteImages maps have no lock.
 */
#include "engine/render/Sprites.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kEmojiSide = 128;

std::mutex& RootMutex() {
  static std::mutex m;
  return m;
}

std::string& RootStorage() {
  static std::string root = Resources::DefaultRoot().string();
  return root;
}

// Each bad path is reported once, not every frame it is drawn.
void ReportOnce(const std::string& message) {
  // The whole message is the key, so one path failing with a different error text is logged again.
  static std::mutex m;
  static std::set<std::string> seen;
  std::lock_guard<std::mutex> lock(m);
  if (seen.insert(message).second) Debug::LogError(message);
}

}  // namespace

// Prefixes are matched at position 0 only. "shape:ring" gives Shape with Ring, "shape:star" gives
// Unknown with the full name kept, and a bare "emoji:" gives Unknown. "texture:x" falls through to
// Image with its prefix still in `value`, which IsRuntimeTexture tests later.
SpriteRef ParseSprite(const std::string& sprite) {
  SpriteRef ref;
  if (sprite.empty()) return ref;
  if (sprite.rfind("emoji:", 0) == 0) {
    ref.kind = SpriteRef::Kind::Emoji;
    ref.value = sprite.substr(6);
    if (ref.value.empty()) ref.kind = SpriteRef::Kind::Unknown;
    return ref;
  }
  if (sprite.rfind("shape:", 0) == 0) {
    static const std::pair<const char*, ShapeKind> shapes[] = {{"rect", ShapeKind::Rect},
                                                               {"round", ShapeKind::Round},
                                                               {"circle", ShapeKind::Circle},
                                                               {"ring", ShapeKind::Ring},
                                                               {"line", ShapeKind::Line}};
    std::string name = sprite.substr(6);
    for (auto& [n, kind] : shapes) {
      if (name == n) {
        ref.kind = SpriteRef::Kind::Shape;
        ref.shape = kind;
        return ref;
      }
    }
    ref.kind = SpriteRef::Kind::Unknown;
    ref.value = sprite;
    return ref;
  }
  ref.kind = SpriteRef::Kind::Image;
  ref.value = sprite;
  return ref;
}

// Returns a copy, so the caller holds no reference to the string once the lock is gone.
std::string ResourceRoot() {
  std::lock_guard<std::mutex> lock(RootMutex());
  return RootStorage();
}

void SetResourceRoot(const std::string& root) {
  std::lock_guard<std::mutex> lock(RootMutex());
  RootStorage() = root;
}

// Judges the text alone: the file need not exist, and `full` is left untouched on rejection.
bool ResolveResourcePath(const std::string& relative, std::string& full) {
  bool absolute = !relative.empty() && (relative[0] == '/' || relative[0] == '\\' ||
                                        (relative.size() > 1 && relative[1] == ':'));
  // Walks the segments between slashes of either kind. "a/../b" is refused because one segment is
  // exactly "..", while "a..b" passes. The last segment sets start to size + 1, which ends the
  // loop.
  bool escapes = false;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("/\\", start);
    if (end == std::string::npos) end = relative.size();
    if (relative.compare(start, end - start, "..") == 0 && end - start == 2) escapes = true;
    start = end + 1;
  }
  if (relative.empty() || absolute || escapes) {
    ReportOnce("Sprite: path \"" + relative +
               "\" rejected: expected a path inside resources/ (no \"..\", not absolute)");
    return false;
  }
  full = ResourceRoot() + "/" + relative;
  return true;
}

namespace {
bool IsRuntimeTexture(const std::string& value) {
  return value.rfind(RuntimeTextures::kPrefix, 0) == 0;
}
// Call it after IsRuntimeTexture has said yes: it cuts the prefix length without checking what is
// there.
std::string RuntimeName(const std::string& value) {
  return value.substr(std::char_traits<char>::length(RuntimeTextures::kPrefix));
}

std::mutex& TexturesMutex() {
  static std::mutex m;
  return m;
}
std::unordered_map<std::string, SurfacePtr>& Textures() {
  static std::unordered_map<std::string, SurfacePtr> textures;
  return textures;
}
}  // namespace

bool RuntimeTextures::Decode(const std::string& name, const void* bytes, size_t size) {
  // SDL takes the length as an int, so a larger size has to be refused before the cast.
  if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return false;
  // The stream reads the caller's bytes in place and SDL_image closes it even on failure, so
  // nothing is left to free here.
  SurfacePtr loaded(IMG_Load_RW(rw, /*freesrc=*/1));
  if (!loaded) return false;
  SurfacePtr argb = ToArgb(loaded.get());
  if (!argb) return false;
  Set(name, std::move(argb));
  return true;
}

// Replaces a picture already under this name and releases it; a pointer Find gave out for the old
// one must not be used afterwards.
void RuntimeTextures::Set(const std::string& name, SurfacePtr surface) {
  std::lock_guard<std::mutex> lock(TexturesMutex());
  Textures()[name] = std::move(surface);
}

SDL_Surface* RuntimeTextures::Find(const std::string& name) {
  std::lock_guard<std::mutex> lock(TexturesMutex());
  auto it = Textures().find(name);
  return it == Textures().end() ? nullptr : it->second.get();
}

void RuntimeTextures::Remove(const std::string& name) {
  std::lock_guard<std::mutex> lock(TexturesMutex());
  Textures().erase(name);
}

size_t RuntimeTextures::Count() {
  std::lock_guard<std::mutex> lock(TexturesMutex());
  return Textures().size();
}

Vec2 NativeSpriteSize(const std::string& sprite) {
  SpriteRef ref = ParseSprite(sprite);
  if (ref.kind == SpriteRef::Kind::Emoji) return {kEmojiSide, kEmojiSide};
  if (ref.kind != SpriteRef::Kind::Image) return {100, 100};
  // Run-time pictures bypass the size cache below, because Set and Remove can change them between
  // calls.
  if (IsRuntimeTexture(ref.value)) {
    SDL_Surface* s = RuntimeTextures::Find(RuntimeName(ref.value));
    return s ? Vec2{static_cast<float>(s->w), static_cast<float>(s->h)} : Vec2{100, 100};
  }
  static std::mutex m;
  static std::unordered_map<std::string, Vec2> sizes;
  std::lock_guard<std::mutex> lock(m);
  auto it = sizes.find(sprite);
  if (it != sizes.end()) return it->second;
  Vec2 size{100, 100};
  std::string full;
  if (ResolveResourcePath(ref.value, full)) {
    if (SDL_Surface* s = IMG_Load(full.c_str())) {
      size = {static_cast<float>(s->w), static_cast<float>(s->h)};
      SDL_FreeSurface(s);
    } else {
      ReportOnce("Sprite: cannot read \"" + ref.value + "\": " + IMG_GetError());
    }
  }
  // The fallback of 100 x 100 is stored as well, so an unreadable file is not opened again.
  sizes[sprite] = size;
  return size;
}

// Except for Rect, coverage is 0.5 minus the signed distance to the outline: a pixel centred on
// the edge gets half alpha, one half a pixel or more inside gets full alpha.
SurfacePtr MakeShapeSurface(ShapeKind shape, int w, int h, int pad) {
  SurfacePtr s = NewArgbSurface(w + 2 * pad, h + 2 * pad);
  if (!s) return s;
  const float hw = w * 0.5f, hh = h * 0.5f, minSide = static_cast<float>(std::min(w, h));
  // Signed distance (pixels, negative inside) of an ellipse; exact for circles.
  auto ellipse = [](float px, float py, float a, float b) {
    // An ellipse without area contains nothing, so every point counts as far outside.
    if (a <= 0 || b <= 0) return 1e9f;
    float k0 = std::sqrt((px / a) * (px / a) + (py / b) * (py / b));
    float k1 = std::sqrt((px / (a * a)) * (px / (a * a)) + (py / (b * b)) * (py / (b * b)));
    // At the centre k1 is zero and the division would fail; the distance to the nearer edge is
    // used instead.
    if (k1 < 1e-6f) return -std::min(a, b);
    return k0 * (k0 - 1) / k1;
  };
  // The distance is taken from the corner circle's centre. For 100 x 40 with r = 8 at (50, 0): qx
  // = 50 - 42 = 8, qy = -12, so 8 + 0 - 8 = 0, exactly on the edge.
  auto roundRect = [](float px, float py, float bx, float by, float r) {
    float qx = std::fabs(px) - (bx - r), qy = std::fabs(py) - (by - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
  };
  for (int y = 0; y < s->h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    float py = hh - (y + 0.5f - pad);  // y up, from the centre
    for (int x = 0; x < s->w; ++x) {
      float px = x + 0.5f - pad - hw;
      float cover = 0;
      switch (shape) {
        case ShapeKind::Rect: {
          // The overlap of the pixel's unit square with the rect along x. With w = 3 and pad = 1,
          // column 0 gives 0 and column 1 gives 1, so whole sizes have crisp edges.
          float cx = std::clamp(std::min(px + 0.5f, hw) - std::max(px - 0.5f, -hw), 0.0f, 1.0f);
          float cy = std::clamp(std::min(py + 0.5f, hh) - std::max(py - 0.5f, -hh), 0.0f, 1.0f);
          cover = cx * cy;
          break;
        }
        case ShapeKind::Round:
          cover = 0.5f - roundRect(px, py, hw, hh, 0.2f * minSide);
          break;
        case ShapeKind::Line:
          cover = 0.5f - roundRect(px, py, hw, hh, 0.5f * minSide);
          break;
        case ShapeKind::Circle:
          cover = 0.5f - ellipse(px, py, hw, hh);
          break;
        case ShapeKind::Ring: {
          float t = 0.12f * minSide;
          // The larger of "outside the outer ellipse" and "inside the inner one" cuts the hole. In
          // a 100 x 100 ring t is 12; at radius 44 both terms are -6, so the pixel is full.
          float d = std::max(ellipse(px, py, hw, hh), -ellipse(px, py, hw - t, hh - t));
          cover = 0.5f - d;
          break;
        }
      }
      cover = std::clamp(cover, 0.0f, 1.0f);
      // Clear pixels are white too, so filtering during scaling cannot pull a dark fringe into the
      // edges.
      row[x] = (static_cast<uint32_t>(cover * 255 + 0.5f) << 24) | 0xFFFFFFu;
    }
  }
  return s;
}

SDL_Surface* SpriteImages::Emoji(const std::string& utf8) {
  auto it = emoji_.find(utf8);
  if (it != emoji_.end()) {
    it->second.used = now_;
    return it->second.surface.get();
  }
  SurfacePtr square;
  if (TTF_Font* font = fonts_.Get(FontFace::Emoji, false, FontLibrary::kEmojiStrike)) {
    // Direction and script stay set on a TTF_Font, so they are set here instead of relying on its
    // last user.
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, "Zyyy");
    SurfacePtr glyph(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    if (glyph) {
      // The strike's cell is wider than tall; the picture sits in its centred square.
      square = NewArgbSurface(kEmojiSide, kEmojiSide);
      int w = glyph->w, h = glyph->h;
      if (w > kEmojiSide * 2 || h > kEmojiSide) {  // a sequence the font does not join
        int side = std::max(w, h);
        SurfacePtr fit = NewArgbSurface(side, side);
        CompositeOver(fit.get(), glyph.get(), (side - w) / 2, (side - h) / 2);
        square = ResampleArea(fit.get(), kEmojiSide, kEmojiSide);
      } else {
        // A 136 x 128 glyph lands at x = -4 and loses four columns on each side. A 300 x 128 one
        // takes the branch above and is shrunk whole.
        CompositeOver(square.get(), glyph.get(), (kEmojiSide - w) / 2, (kEmojiSide - h) / 2);
      }
    } else {
      ReportOnce("Sprite: emoji \"" + utf8 + "\" cannot be drawn: " + TTF_GetError());
    }
  }
  // The raw pointer is taken before the move empties `square`. It is borrowed from the map and
  // lasts until the entry is dropped or cleared.
  SDL_Surface* raw = square.get();
  emoji_[utf8] = {std::move(square), now_};
  return raw;
}

SDL_Surface* SpriteImages::Image(const std::string& path) {
  // Run-time pictures are owned by RuntimeTextures, not cached here.
  if (IsRuntimeTexture(path)) return RuntimeTextures::Find(RuntimeName(path));
  auto it = images_.find(path);
  if (it != images_.end()) {
    it->second.used = now_;
    return it->second.surface.get();
  }
  SurfacePtr image;
  std::string full;
  if (ResolveResourcePath(path, full)) {
    SurfacePtr loaded(IMG_Load(full.c_str()));
    if (loaded)
      image = ToArgb(loaded.get());
    else
      ReportOnce("Sprite: cannot read \"" + path + "\": " + IMG_GetError());
  }
  SDL_Surface* raw = image.get();
  images_[path] = {std::move(image), now_};
  return raw;
}

// The stamp itself is kept: with stamp 10, a picture used at 10 stays and one used at 9 goes,
// along with pointers handed out for it.
void SpriteImages::DropUnusedBefore(uint64_t stamp) {
  for (auto* pictures : {&emoji_, &images_})
    std::erase_if(*pictures, [&](const auto& kv) { return kv.second.used < stamp; });
}

// Rect and Unknown also give null, so a caller has to be ready for it.
SDL_Surface* SpriteImages::Source(const SpriteRef& ref) {
  if (ref.kind == SpriteRef::Kind::Emoji) return Emoji(ref.value);
  if (ref.kind == SpriteRef::Kind::Image) return Image(ref.value);
  return nullptr;
}

}  // namespace eng

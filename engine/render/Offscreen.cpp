/*
 * Draws a DrawList into a surface in memory, without a window, and turns surfaces into PNG files.
 * OffscreenTarget owns the surface, the SDL software renderer on it and the Renderer that draws
 * through both. RenderToPNG runs the whole path: Render fills the surface, EncodePNG builds the
 * file in memory with zlib, and SavePNG writes it out. Failures are logged and passed on as null
 * or false.
 */
#include "engine/render/Offscreen.h"

#include <SDL2/SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"

namespace eng {

// If a step fails, renderer_ stays empty, and Render then returns null.
OffscreenTarget::OffscreenTarget(int width, int height, FontLibrary& fonts) {
  if (width <= 0 || height <= 0) {
    Debug::LogError("Offscreen: size " + std::to_string(width) + "x" + std::to_string(height) +
                    " is not positive");
    return;
  }
  // EncodePNG reads this same pixel format, so these surfaces need no conversion.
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

// The surface still belongs to the target: it must not be freed by the caller, and the next Render
// draws over it.
SDL_Surface* OffscreenTarget::Render(const DrawList& list) {
  if (!renderer_) return nullptr;
  renderer_->Draw(list);
  // SDL may queue drawing commands; the flush makes the pixels complete before they are read.
  SDL_RenderFlush(sdl_);
  return surface_;
}

namespace {

// PNG wants the highest byte first: 258 becomes 0, 0, 1, 2.
void PutBig32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 255));
}

void Chunk(std::string& out, const char type[4], const std::string& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers type and data but not the
  // length.
  const size_t start = out.size();
  out.append(type, 4);
  out += data;
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), out.size() - start);
  PutBig32(out, static_cast<uint32_t>(crc));
}

}  // namespace

// Returns false for a null or empty surface or a failed compression, and leaves out untouched
// then.
bool EncodePNG(SDL_Surface* surface, std::string& out) {
  SurfacePtr converted;
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    // converted keeps the new surface alive until the function returns; a null result is caught by
    // the check below.
    converted = ToArgb(surface);
    surface = converted.get();
  }
  if (!surface || surface->w <= 0 || surface->h <= 0) return false;
  const int w = surface->w, h = surface->h;
  // RGBA rows, each behind filter byte 0; the fastest deflate level, since a shot is written
  // once and read by tools (the library's default level took a third of a level shot).
  std::string raw(static_cast<size_t>(w * 4 + 1) * h, '\0');
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch, in bytes, since a surface may pad them beyond w * 4.
    const auto* in = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    // The extra 1 steps over the filter byte: with w = 2 a row takes 9 bytes, so the pixels of row
    // 1 start at byte 10.
    char* row = raw.data() + static_cast<size_t>(w * 4 + 1) * y + 1;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = in[x];
      // ARGB is reordered to RGBA: 0x80FF4020 is stored as FF 40 20 80.
      row[4 * x] = static_cast<char>((p >> 16) & 255);
      row[4 * x + 1] = static_cast<char>((p >> 8) & 255);
      row[4 * x + 2] = static_cast<char>(p & 255);
      row[4 * x + 3] = static_cast<char>(p >> 24);
    }
  }
  // This is the worst-case size; compress2 replaces it with the real one, to which the buffer is
  // then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                Z_BEST_SPEED) != Z_OK)
    return false;
  packed.resize(packedSize);
  std::string header;
  PutBig32(header, static_cast<uint32_t>(w));
  PutBig32(header, static_cast<uint32_t>(h));
  // The length is given because the text holds zero bytes, which would otherwise end it after two.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no interlace
  out.assign("\x89PNG\r\n\x1a\n", 8);
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", "");
  return true;
}

bool SavePNG(SDL_Surface* surface, const std::string& path) {
  if (!surface) {
    Debug::LogError("SavePNG: nothing to save to " + path);
    return false;
  }
  std::string png;
  if (!EncodePNG(surface, png)) {
    Debug::LogError("SavePNG: cannot encode the picture for " + path);
    return false;
  }
  std::ofstream file(path, std::ios::binary);
  file.write(png.data(), static_cast<std::streamsize>(png.size()));
  file.close();
  // A failed open, write or closing flush leaves the stream in error, so this one check after
  // close covers all three.
  if (!file) {
    Debug::LogError("SavePNG: cannot write " + path);
    return false;
  }
  return true;
}

bool RenderToPNG(const DrawList& list, int width, int height, const std::string& path,
                 FontLibrary& fonts) {
  // The target has to outlive SavePNG, which reads its surface. With a bad size Render gives null
  // and SavePNG returns false.
  OffscreenTarget target(width, height, fonts);
  return SavePNG(target.Render(list), path);
}

}  // namespace eng

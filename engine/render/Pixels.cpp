#include "engine/render/Pixels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

inline uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

inline uint32_t Pack(float a, float r, float g, float b) {
  auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
  return (q(a) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
}

}  // namespace

SurfacePtr NewArgbSurface(int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (s) SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * h);
  return s;
}

SurfacePtr ToArgb(SDL_Surface* src) {
  if (!src) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
}

SurfacePtr ResampleArea(SDL_Surface* srcIn, int w, int h, int pad) {
  if (!srcIn || w <= 0 || h <= 0) return nullptr;
  SurfacePtr converted;
  SDL_Surface* src = srcIn;
  if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = ToArgb(srcIn);
    src = converted.get();
    if (!src) return nullptr;
  }
  SurfacePtr dst = NewArgbSurface(w + 2 * pad, h + 2 * pad);
  if (!dst) return nullptr;
  const int sw = src->w, sh = src->h;
  const float fx = static_cast<float>(sw) / w, fy = static_cast<float>(sh) / h;
  SDL_LockSurface(src);
  // Each destination pixel covers [x*fx, (x+1)*fx) of the source; when enlarging that span is
  // under one pixel, so fall back to a bilinear tent of width one.
  struct Tap {
    int i;
    float wgt;
  };
  auto taps = [](int n, int srcN, float f) {
    std::vector<std::vector<Tap>> out(n);
    for (int d = 0; d < n; ++d) {
      float lo = d * f, hi = (d + 1) * f;
      if (f < 1) {
        float c = (d + 0.5f) * f - 0.5f;
        int i0 = static_cast<int>(std::floor(c));
        float t = c - i0;
        out[d].push_back({std::clamp(i0, 0, srcN - 1), 1 - t});
        out[d].push_back({std::clamp(i0 + 1, 0, srcN - 1), t});
        continue;
      }
      for (int i = static_cast<int>(lo); i < std::min(srcN, static_cast<int>(std::ceil(hi))); ++i) {
        float cover = std::min(hi, i + 1.0f) - std::max(lo, static_cast<float>(i));
        if (cover > 0) out[d].push_back({i, cover});
      }
    }
    return out;
  };
  auto tx = taps(w, sw, fx), ty = taps(h, sh, fy);
  for (int y = 0; y < h; ++y) {
    uint32_t* out = Row(dst.get(), y + pad) + pad;
    for (int x = 0; x < w; ++x) {
      float sa = 0, sr = 0, sg = 0, sb = 0, total = 0;
      for (const Tap& vy : ty[y]) {
        const uint32_t* in = Row(src, vy.i);
        for (const Tap& vx : tx[x]) {
          float wgt = vx.wgt * vy.wgt;
          uint32_t p = in[vx.i];
          float a = static_cast<float>(p >> 24) * wgt;
          sa += a;
          sr += a * ((p >> 16) & 255);
          sg += a * ((p >> 8) & 255);
          sb += a * (p & 255);
          total += wgt;
        }
      }
      if (sa <= 0 || total <= 0) continue;
      out[x] = Pack(sa / total, sr / sa, sg / sa, sb / sa);
    }
  }
  SDL_UnlockSurface(src);
  return dst;
}

void CompositeOver(SDL_Surface* dst, SDL_Surface* src, int ox, int oy, Color tint) {
  if (!dst || !src) return;
  SurfacePtr converted;
  if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = ToArgb(src);
    src = converted.get();
    if (!src) return;
  }
  const int x0 = std::max(0, ox), y0 = std::max(0, oy);
  const int x1 = std::min(dst->w, ox + src->w), y1 = std::min(dst->h, oy + src->h);
  for (int y = y0; y < y1; ++y) {
    const uint32_t* in = Row(src, y - oy);
    uint32_t* out = Row(dst, y);
    for (int x = x0; x < x1; ++x) {
      uint32_t s = in[x - ox];
      float sa = (s >> 24) / 255.0f * tint.a;
      if (sa <= 0) continue;
      float sr = ((s >> 16) & 255) * tint.r, sg = ((s >> 8) & 255) * tint.g,
            sb = (s & 255) * tint.b;
      uint32_t d = out[x];
      float da = (d >> 24) / 255.0f;
      float oa = sa + da * (1 - sa);
      float kd = da * (1 - sa);
      out[x] = Pack(oa * 255, (sr * sa + ((d >> 16) & 255) * kd) / oa,
                    (sg * sa + ((d >> 8) & 255) * kd) / oa, (sb * sa + (d & 255) * kd) / oa);
    }
  }
}

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  SDL_Color c{0, 0, 0, 0};
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
  SDL_LockSurface(s);
  const uint8_t* p =
      static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  uint32_t v = 0;
  SDL_memcpy(&v, p, s->format->BytesPerPixel);
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  SDL_UnlockSurface(s);
  return c;
}

}  // namespace eng

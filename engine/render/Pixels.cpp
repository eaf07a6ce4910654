/*
 * Works on surface memory directly, in two styles of arithmetic. Resampling and compositing use
 * floats, weigh colour by alpha and round through one packing step, while the run blending uses
 * truncating integers. Modulated blits and solid fills both reduce to one premultiplied colour
 * plus the weight left for the destination, which a shared loop applies, four pixels at a time
 * where SSE2 exists. No state is kept between calls.
 */
#include "engine/render/Pixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// Pitch counts bytes and may exceed four times the width, so the offset is added before the cast
// to pixels.
inline uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// Rounds to nearest, so 127.5 becomes 128. Clamping before adding the half caps the sum at 255.5,
// which truncates to 255 and cannot spill into the next channel.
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
  // Owns the converted copy until return; src merely points at it.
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
  // Lists, for one axis, the source pixels and weights behind each destination pixel. Shrinking 3
  // to 2 gives f = 1.5: pixel 0 takes source 0 at 1 and source 1 at 0.5, pixel 1 takes source 1 at
  // 0.5 and source 2 at 1. Each axis chooses its own method, so one may shrink while the other
  // grows.
  auto taps = [](int n, int srcN, float f) {
    std::vector<std::vector<Tap>> out(n);
    for (int d = 0; d < n; ++d) {
      float lo = d * f, hi = (d + 1) * f;
      if (f < 1) {
        // Centre of the destination pixel in source pixel indices. Enlarging 2 to 4, d = 0 gives c
        // = -0.25, so i0 = -1 and t = 0.75; clamping sends both taps to pixel 0, and their weights
        // still sum to 1.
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
      // Skipping leaves the pixel clear, as the new surface was zeroed, and avoids dividing by
      // zero.
      if (sa <= 0 || total <= 0) continue;
      // Colour is divided by summed alpha, not by total weight: opaque red and clear black in
      // equal parts give alpha 128 with red still 255.
      out[x] = Pack(sa / total, sr / sa, sg / sa, sb / sa);
    }
  }
  SDL_UnlockSurface(src);
  return dst;
}

// dst must already be ARGB8888, since only src is converted.
void CompositeOver(SDL_Surface* dst, SDL_Surface* src, int ox, int oy, Color tint) {
  if (!dst || !src) return;
  SurfacePtr converted;
  if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = ToArgb(src);
    src = converted.get();
    if (!src) return;
  }
  // Clips src to dst; without overlap the ranges are empty and nothing is drawn.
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
      // oa stays above zero because sa does, so the divisions below are defined. With sa and da
      // both 0.5, oa is 0.75 and kd 0.25: two thirds source colour, one third destination.
      float oa = sa + da * (1 - sa);
      float kd = da * (1 - sa);
      out[x] = Pack(oa * 255, (sr * sa + ((d >> 16) & 255) * kd) / oa,
                    (sg * sa + ((d >> 8) & 255) * kd) / oa, (sb * sa + (d & 255) * kd) / oa);
    }
  }
}

namespace {

// x / 255 rounded down, exact for x <= 65535 and cheap in 16-bit lanes.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// d + inv * d' / 255 per channel for n pixels: the blend of one constant premultiplied source
// (sa, sr, sg, sb already folded into `s`) with source weight 255 - inv.
void BlendRun(uint32_t* d, int n, uint32_t s, uint32_t inv) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i vinv = _mm_set1_epi16(static_cast<short>(inv));
  const __m128i one = _mm_set1_epi16(1);
  const __m128i zero = _mm_setzero_si128();
  const __m128i vs = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s)), zero);
  auto blend = [&](__m128i x) {
    // The largest product, 255 * 255 = 65025, plus 1 and 254 is 65280, so the sums fit an unsigned
    // 16-bit lane.
    x = _mm_mullo_epi16(x, vinv);
    x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    return _mm_add_epi16(x, vs);
  };
  for (; i + 4 <= n; i += 4) {
    __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i lo = blend(_mm_unpacklo_epi8(px, zero)), hi = blend(_mm_unpackhi_epi8(px, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
#endif
  // Finishes the last pixels, or the whole run without SSE2, with the same rounding. Premultiplied
  // channels never exceed alpha, so each sum stays within 255 and cannot carry into its neighbour.
  for (; i < n; ++i) {
    uint32_t v = d[i], out = 0;
    for (int sh = 0; sh < 32; sh += 8)
      out |= (((s >> sh) & 255) + Div255(inv * ((v >> sh) & 255))) << sh;
    d[i] = out;
  }
}

}  // namespace

void BlendModulated(const SDL_Surface* src, int sx, int sy, int w, int h, SDL_Surface* dst, int dx,
                    int dy, SDL_Color mod) {
  const bool modColor = mod.r != 255 || mod.g != 255 || mod.b != 255, modAlpha = mod.a != 255;
  for (int y = 0; y < h; ++y) {
    const uint32_t* in = reinterpret_cast<const uint32_t*>(
                             static_cast<const uint8_t*>(src->pixels) + (sy + y) * src->pitch) +
                         sx;
    uint32_t* out =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (dy + y) * dst->pitch) +
        dx;
    int x = 0;
    while (x < w) {
      // A run of equal source pixels blends as one premultiplied colour.
      const uint32_t texel = in[x];
      int end = x + 1;
      while (end < w && in[end] == texel) ++end;
      uint32_t a = texel >> 24, r = (texel >> 16) & 255, g = (texel >> 8) & 255, b = texel & 255;
      // Each product truncates separately and in this order; merging the divisions would change
      // low bits. Red 200 with mod.r and mod.a 128 on an opaque texel becomes 100, then 50 at
      // alpha 128; over 255 it adds 127, giving 177.
      if (modColor) r = r * mod.r / 255, g = g * mod.g / 255, b = b * mod.b / 255;
      if (modAlpha) a = a * mod.a / 255;
      if (a < 255) r = r * a / 255, g = g * a / 255, b = b * a / 255;
      // A clear source leaves the destination as it was (255 * d / 255 == d).
      if (a > 0) BlendRun(out + x, end - x, (a << 24) | (r << 16) | (g << 8) | b, 255 - a);
      x = end;
    }
  }
}

void BlendFill(SDL_Surface* dst, const SDL_Rect& r, SDL_Color c) {
  if (c.a == 0) return;
  // Division binds tighter than the shift, so each channel is premultiplied before it is moved
  // into place.
  const uint32_t a = c.a,
                 s = (a << 24) | (c.r * a / 255 << 16) | (c.g * a / 255 << 8) | c.b * a / 255;
  for (int y = r.y; y < r.y + r.h; ++y) BlendRun(Row(dst, y) + r.x, r.w, s, 255 - a);
}

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  // Clear black is also the answer for a null surface or a point outside it.
  SDL_Color c{0, 0, 0, 0};
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
  SDL_LockSurface(s);
  const uint8_t* p =
      static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  uint32_t v = 0;
  // Copies just the bytes the format uses into a zeroed value, so narrower pixels do not pick up
  // their neighbours.
  SDL_memcpy(&v, p, s->format->BytesPerPixel);
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  SDL_UnlockSurface(s);
  return c;
}

}  // namespace eng

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Pixels.h"

namespace eng {

Letterbox Letterbox::For(int outputWidth, int outputHeight) {
  Letterbox lb;
  lb.width = std::max(outputWidth, 0);
  lb.height = std::max(outputHeight, 0);
  lb.scale = std::min(lb.width / kCanvasWidth, lb.height / kCanvasHeight);
  lb.offsetX = (lb.width - kCanvasWidth * lb.scale) * 0.5f;
  lb.offsetY = (lb.height - kCanvasHeight * lb.scale) * 0.5f;
  return lb;
}

Vec2 Letterbox::ToPixels(Vec2 canvas) const { return CanvasToPixels().Apply(canvas); }

Vec2 Letterbox::ToCanvas(Vec2 pixels) const { return CanvasToPixels().Inverse().Apply(pixels); }

bool Letterbox::Inside(Vec2 p) const {
  return p.x >= offsetX && p.x < offsetX + kCanvasWidth * scale && p.y >= offsetY &&
         p.y < offsetY + kCanvasHeight * scale;
}

Affine Letterbox::CanvasToPixels() const {
  return {scale,
          0,
          0,
          -scale,
          offsetX + kCanvasWidth * 0.5f * scale,
          offsetY + kCanvasHeight * 0.5f * scale};
}

SDL_Rect Letterbox::Viewport() const {
  int x0 = static_cast<int>(std::lround(offsetX)), y0 = static_cast<int>(std::lround(offsetY));
  int x1 = static_cast<int>(std::lround(offsetX + kCanvasWidth * scale));
  int y1 = static_cast<int>(std::lround(offsetY + kCanvasHeight * scale));
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

SDL_Color ToSdl(Color c) {
  auto q = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

float ColumnLength(float a, float b) { return std::sqrt(a * a + b * b); }

// A fan of local-space points: triangles (p0, pi, pi+1). Rectangles and radial wedges both fit.
using Fan = std::vector<Vec2>;

// The visible part of a sprite: the rect [-hw, hw] x [-hh, hh] cut by its fill, drawn out to the
// padded rect [-HW, HW] x [-HH, HH] on the sides the fill does not cut.
Fan FillFan(const SpriteDraw& sd, float hw, float hh, float HW, float HH) {
  const float a = Clamp01(sd.fillAmount);
  auto box = [](float x0, float y0, float x1, float y1) {
    return Fan{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  };
  switch (sd.fill) {
    case FillMethod::None:
      return box(-HW, -HH, HW, HH);
    case FillMethod::Horizontal: {
      if (a <= 0) return {};
      float x0 = -HW, x1 = HW;
      if (a < 1)
        (sd.fillOrigin == 1 ? x0 : x1) = sd.fillOrigin == 1 ? hw - 2 * hw * a : -hw + 2 * hw * a;
      return box(x0, -HH, x1, HH);
    }
    case FillMethod::Vertical: {
      if (a <= 0) return {};
      float y0 = -HH, y1 = HH;
      if (a < 1)
        (sd.fillOrigin == 1 ? y0 : y1) = sd.fillOrigin == 1 ? hh - 2 * hh * a : -hh + 2 * hh * a;
      return box(-HW, y0, HW, y1);
    }
    case FillMethod::Radial360: {
      if (a <= 0) return {};
      if (a >= 1) return box(-HW, -HH, HW, HH);
      if (hw <= 0 || hh <= 0) return {};
      // Angles live in the rect normalised to a square, so 0.25 is always one quadrant.
      const float U = HW / hw, V = HH / hh;
      static const float starts[] = {-90, 0, 90, 180};  // bottom, right, top, left
      const float start = starts[std::clamp(sd.fillOrigin, 0, 3)] * kDeg2Rad;
      const float sweep = a * 2 * kPi * (sd.fillClockwise ? -1 : 1);
      std::vector<float> angles{start, start + sweep};
      const float corners[] = {std::atan2(V, U), std::atan2(V, -U), std::atan2(-V, -U),
                               std::atan2(-V, U)};
      for (float c : corners) {
        // Corner angle as an offset along the sweep, in (0, |sweep|).
        float off = sd.fillClockwise ? start - c : c - start;
        off = std::fmod(off, 2 * kPi);
        if (off < 0) off += 2 * kPi;
        if (off > 0 && off < std::fabs(sweep))
          angles.push_back(start + (sd.fillClockwise ? -off : off));
      }
      std::sort(angles.begin(), angles.end());
      if (sd.fillClockwise) std::reverse(angles.begin(), angles.end());
      Fan fan{{0, 0}};
      for (float t : angles) {
        float c = std::cos(t), s = std::sin(t);
        float k = std::min(std::fabs(c) > 1e-6f ? U / std::fabs(c) : 1e9f,
                           std::fabs(s) > 1e-6f ? V / std::fabs(s) : 1e9f);
        fan.push_back({c * k * hw, s * k * hh});
      }
      return fan;
    }
  }
  return {};
}

void ReportOnce(const std::string& message) {
  static std::set<std::string> seen;
  if (seen.insert(message).second) Debug::LogError(message);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target, FontLibrary& fonts, SDL_Surface* pixels)
    : target_(target), shaper_(fonts), images_(fonts) {
  SDL_RendererInfo info;
  software_ = target_ && SDL_GetRendererInfo(target_, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software_ && pixels && pixels->format->format == SDL_PIXELFORMAT_ARGB8888 &&
      !SDL_MUSTLOCK(pixels))
    pixels_ = pixels;
}

Renderer::~Renderer() { ClearCaches(); }

void Renderer::ClearCaches() {
  for (auto& [key, e] : cache_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  cache_.clear();
  images_.Clear();
  stats_.cached = 0;
}

Renderer::Entry* Renderer::Find(const std::string& key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  it->second.lastUsed = frame_;
  if (it->second.texture) ++stats_.texturesReused;
  return &it->second;
}

Renderer::Entry* Renderer::Store(const std::string& key, SurfacePtr surface, float x, float y,
                                 bool baked) {
  Entry e;
  e.lastUsed = frame_;
  e.x = x;
  e.y = y;
  e.baked = baked;
  if (surface) {
    e.texture = SDL_CreateTextureFromSurface(target_, surface.get());
    if (e.texture) {
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
      e.w = surface->w;
      e.h = surface->h;
      ++stats_.texturesMade;
      if (software_) e.pixels = std::shared_ptr<SDL_Surface>(surface.release(), SDL_FreeSurface);
    } else {
      ReportOnce(std::string("Renderer: cannot create a texture: ") + SDL_GetError());
    }
  }
  Entry& slot = cache_[key];
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot = e;
  return &slot;
}

void Renderer::Evict() {
  // Pictures not drawn for two seconds go; a size tween leaves one per frame behind.
  const bool full = cache_.size() > 4000;
  if (frame_ > 120) images_.DropUnusedBefore(frame_ - 120);
  // Sizes not laid out for about ten seconds (a text that changes now and then keeps its own).
  shaper_.fonts().CloseUnused(20);
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.lastUsed + (full ? 0 : 120) < frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::Draw(const DrawList& list) {
  ++frame_;
  images_.SetNow(frame_);
  stats_.texturesMade = stats_.texturesReused = stats_.blendedDirect = 0;
  int w = 0, h = 0;
  if (!target_ || SDL_GetRendererOutputSize(target_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  const Letterbox lb = Letterbox::For(w, h);
  const SDL_Rect view = lb.Viewport();
  SDL_RenderSetClipRect(target_, nullptr);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_Color clear = ToSdl(list.clear);
  if (view.x > 0 || view.y > 0 || view.w < w || view.h < h) {
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);  // the bars
    SDL_RenderClear(target_);
    SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(target_, &view);
  } else {
    SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(target_);
  }

  const Affine canvasToPx = lb.CanvasToPixels();
  SDL_Rect currentClip = view;
  SDL_RenderSetClipRect(target_, &currentClip);
  for (const DrawItem& item : list.items) {
    if (item.color.a <= 0) continue;
    SDL_Rect clip = view;
    if (item.clip) {
      Vec2 p0 = lb.ToPixels({item.clipRect.x, item.clipRect.y + item.clipRect.h});
      Vec2 p1 = lb.ToPixels({item.clipRect.x + item.clipRect.w, item.clipRect.y});
      SDL_Rect r{static_cast<int>(std::floor(p0.x)), static_cast<int>(std::floor(p0.y)), 0, 0};
      r.w = static_cast<int>(std::ceil(p1.x)) - r.x;
      r.h = static_cast<int>(std::ceil(p1.y)) - r.y;
      if (!SDL_IntersectRect(&view, &r, &clip)) continue;
    }
    if (!SDL_RectEquals(&clip, &currentClip)) {
      currentClip = clip;
      SDL_RenderSetClipRect(target_, &currentClip);
    }
    clip_ = currentClip;
    const Affine toPx = canvasToPx * item.toCanvas;
    if (item.kind == DrawItem::Kind::Text)
      DrawText(item, toPx);
    else
      DrawSprite(item, toPx);
  }
  SDL_RenderSetClipRect(target_, nullptr);
  if (frame_ % 30 == 0 || cache_.size() > 4000) Evict();
  stats_.cached = cache_.size();
}

namespace {

void DrawFan(SDL_Renderer* target, SDL_Texture* tex, const Fan& fan, const Affine& toPx, float HW,
             float HH, SDL_Color color) {
  if (fan.size() < 3) return;
  std::vector<SDL_Vertex> v;
  v.reserve((fan.size() - 2) * 3);
  auto vertex = [&](Vec2 p) {
    Vec2 q = toPx.Apply(p);
    return SDL_Vertex{{q.x, q.y}, color, {(p.x + HW) / (2 * HW), (HH - p.y) / (2 * HH)}};
  };
  if (fan.size() == 4) {
    // The software target blits a quad as a rect (ten times faster than its triangle filler)
    // only when it starts at the top-left corner and runs clockwise on screen.
    SDL_Vertex q[4];
    for (int i = 0; i < 4; ++i) q[i] = vertex(fan[i]);
    int start = 0;
    for (int i = 1; i < 4; ++i)
      if (q[i].position.x + q[i].position.y < q[start].position.x + q[start].position.y) start = i;
    const SDL_FPoint a = q[start].position, b = q[(start + 1) % 4].position;
    int step = std::fabs(b.y - a.y) <= std::fabs(b.x - a.x) ? 1 : 3;
    for (int k : {0, 1, 2, 0, 2, 3}) v.push_back(q[(start + step * k) % 4]);
  } else {
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
      v.push_back(vertex(fan[0]));
      v.push_back(vertex(fan[i]));
      v.push_back(vertex(fan[i + 1]));
    }
  }
  SDL_RenderGeometry(target, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto cross = [](Vec2 o, Vec2 u, Vec2 v) {
    return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
  };
  float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// The picture turned and scaled by the linear map m (local units to pixels), sampled
// bilinearly and masked to the fan, one row of its pixel box at a time. The box's top-left is
// (ox, oy) relative to the item's centre pixel. The copy made for textures and the pixels blended
// straight into a software target come from here, so both give the same picture.
class TurnedPicture {
 public:
  TurnedPicture(const SDL_Surface* src, const Fan& fan, const Affine& m, float HW, float HH)
      : src_(src), fan_(fan), inv_(Affine{m.a, m.b, m.c, m.d, 0, 0}.Inverse()), HW_(HW), HH_(HH) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vec2 p : fan) {
      Vec2 q = m.ApplyVector(p);
      minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    ox = static_cast<int>(std::floor(minX));
    oy = static_cast<int>(std::floor(minY));
    w = static_cast<int>(std::ceil(maxX)) - ox;
    h = static_cast<int>(std::ceil(maxY)) - oy;
    fullBox_ = fan.size() == 4 && std::fabs(std::fabs(fan[0].x) - HW) < 1e-4f &&
               std::fabs(std::fabs(fan[2].x) - HW) < 1e-4f &&
               std::fabs(std::fabs(fan[0].y) - HH) < 1e-4f &&
               std::fabs(std::fabs(fan[2].y) - HH) < 1e-4f;
    if (src_) sw_ = src_->w, sh_ = src_->h;
    ku_ = sw_ / (2 * HW), kv_ = -sh_ / (2 * HH);
  }

  int ox = 0, oy = 0, w = 0, h = 0;

  // Writes columns [i0, i1) of row j to out[0 .. i1 - i0); pixels off the picture are clear.
  void Row(int j, int i0, int i1, uint32_t* out) const {
    int lo = i0, hi = i1;
    Span(j, lo, hi);
    std::fill(out, out + std::max(0, lo - i0), 0u);
    std::fill(out + std::max(0, hi - i0), out + (i1 - i0), 0u);
    for (int i = lo; i < hi; ++i) out[i - i0] = Sample(i, j);
  }

 private:
  // Narrows [lo, hi) to the columns of row j whose sample can fall on the picture.
  void Span(int j, int& lo, int& hi) const {
    if (!src_ || sw_ <= 0 || sh_ <= 0) {
      hi = lo;
      return;
    }
    // u and v are linear in the column: keep where -1 < u < sw and -1 < v < sh, a pixel wide.
    auto keep = [&](float at0, float step, float lim) {
      if (std::fabs(step) < 1e-9f) {
        if (at0 <= -1 || at0 >= lim) hi = lo;
        return;
      }
      float a = (-1 - at0) / step, b = (lim - at0) / step;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, static_cast<int>(std::max(-1e8f, std::floor(a))) - 1);
      hi = std::min(hi, static_cast<int>(std::min(1e8f, std::ceil(b))) + 2);
    };
    const Vec2 p = inv_.ApplyVector({ox + 0.5f, oy + j + 0.5f});  // column 0
    keep((p.x + HW_) * ku_ - 0.5f, inv_.a * ku_, static_cast<float>(sw_));
    keep((p.y - HH_) * kv_ - 0.5f, inv_.b * kv_, static_cast<float>(sh_));
    if (hi < lo) hi = lo;
  }

  uint32_t Texel(int x, int y) const {
    if (x < 0 || y < 0 || x >= sw_ || y >= sh_) return 0;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src_->pixels) +
                                             y * src_->pitch)[x];
  }

  uint32_t Sample(int i, int j) const {
    const Vec2 p = inv_.ApplyVector({ox + i + 0.5f, oy + j + 0.5f});
    const float u = (p.x + HW_) * ku_ - 0.5f, v = (p.y - HH_) * kv_ - 0.5f;
    if (u <= -1 || v <= -1 || u >= sw_ || v >= sh_) return 0;
    if (!fullBox_) {
      bool inside = false;
      for (size_t k = 1; k + 1 < fan_.size() && !inside; ++k)
        inside = InTriangle(p, fan_[0], fan_[k], fan_[k + 1]);
      if (!inside) return 0;
    }
    // floor() by truncation: std::floor is a library call here and this runs per pixel.
    int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
    x0 -= static_cast<float>(x0) > u;
    y0 -= static_cast<float>(y0) > v;
    uint32_t t[4];
    if (static_cast<unsigned>(x0) < static_cast<unsigned>(sw_ - 1) &&
        static_cast<unsigned>(y0) < static_cast<unsigned>(sh_ - 1)) {
      // Inside the picture, as most samples are: both rows at once, no bounds to check.
      const uint8_t* row = static_cast<const uint8_t*>(src_->pixels) + y0 * src_->pitch;
      const uint32_t* r0 = reinterpret_cast<const uint32_t*>(row) + x0;
      const uint32_t* r1 = reinterpret_cast<const uint32_t*>(row + src_->pitch) + x0;
      t[0] = r0[0], t[1] = r0[1], t[2] = r1[0], t[3] = r1[1];
    } else {
      t[0] = Texel(x0, y0), t[1] = Texel(x0 + 1, y0), t[2] = Texel(x0, y0 + 1);
      t[3] = Texel(x0 + 1, y0 + 1);
    }
    // The flat middle of a shape and the clear space around it need no weighing.
    if (t[0] == t[1] && t[0] == t[2] && t[0] == t[3]) return t[0] >> 24 ? t[0] : 0;
    const float fx = u - x0, fy = v - y0;
    const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    float a = 0, r = 0, g = 0, b = 0;
    for (int k = 0; k < 4; ++k) {
      float ak = static_cast<float>(t[k] >> 24) * w[k];
      a += ak;
      r += ak * ((t[k] >> 16) & 255);
      g += ak * ((t[k] >> 8) & 255);
      b += ak * (t[k] & 255);
    }
    if (a < 0.5f) return 0;
    const float ia = 1 / a;
    auto q = [](float c) { return static_cast<uint32_t>(std::min(255.0f, c + 0.5f)); };
    return (q(a) << 24) | (q(r * ia) << 16) | (q(g * ia) << 8) | q(b * ia);
  }

  const SDL_Surface* src_;
  const Fan& fan_;
  Affine inv_;
  float HW_, HH_;
  bool fullBox_ = false;
  int sw_ = 0, sh_ = 0;
  float ku_ = 0, kv_ = 0;
};

SurfacePtr TransformPicture(SDL_Surface* src, const Fan& fan, const Affine& m, float HW, float HH,
                            int& ox, int& oy) {
  TurnedPicture turned(src, fan, m, HW, HH);
  ox = turned.ox, oy = turned.oy;
  SurfacePtr out = NewArgbSurface(turned.w, turned.h);
  if (!out || !src) return out;
  for (int j = 0; j < out->h; ++j)
    turned.Row(j, 0, out->w,
               reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + j * out->pitch));
  return out;
}

}  // namespace

bool Renderer::BlendDirect(const Entry& e, const Fan& fan, const Affine& toPx, float HW, float HH,
                           SDL_Color color) {
  // Only where SDL would blit the whole picture unscaled with a colour or alpha modulation (its
  // slow generic blitter): the plain blend has a fast blitter of its own, with other rounding.
  if (!pixels_ || !e.pixels || e.pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (SDL_GetRenderTarget(target_)) return false;  // drawing into a texture, not the surface
  if (color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255) return false;
  if (fan.size() != 4 || toPx.b != 0 || toPx.c != 0 || toPx.a <= 0 || toPx.d >= 0) return false;
  for (Vec2 p : fan)
    if (std::fabs(p.x) != HW || std::fabs(p.y) != HH) return false;  // a fill cuts it
  const Vec2 p0 = toPx.Apply({-HW, HH}), p1 = toPx.Apply({HW, -HH});
  if (p0.x != std::floor(p0.x) || p0.y != std::floor(p0.y) || p1.x != std::floor(p1.x) ||
      p1.y != std::floor(p1.y) || std::fabs(p0.x) > 1e6f || std::fabs(p0.y) > 1e6f)
    return false;
  const SDL_Rect at{static_cast<int>(p0.x), static_cast<int>(p0.y),
                    static_cast<int>(p1.x) - static_cast<int>(p0.x),
                    static_cast<int>(p1.y) - static_cast<int>(p0.y)};
  if (at.w != e.pixels->w || at.h != e.pixels->h) return false;
  SDL_Rect surf{0, 0, pixels_->w, pixels_->h}, bounds, part;
  if (!SDL_IntersectRect(&clip_, &surf, &bounds)) return true;
  if (!SDL_IntersectRect(&at, &bounds, &part)) return true;
  SDL_RenderFlush(target_);  // what SDL has queued goes under this
  ++stats_.blendedDirect;
  BlendModulated(e.pixels.get(), part.x - at.x, part.y - at.y, part.w, part.h, pixels_, part.x,
                 part.y, color);
  return true;
}

bool Renderer::TurnDirect(const Entry& e, const Fan& fan, const Affine& toPx, float HW, float HH,
                          SDL_Color color) {
  // A picture that turns or changes size every frame would make a new copy (and texture) each
  // frame: its pixels go straight onto the surface instead, as the copy's blit would put them.
  if (!pixels_ || !e.pixels || e.pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (SDL_GetRenderTarget(target_)) return false;
  if (std::fabs(toPx.tx) > 1e6f || std::fabs(toPx.ty) > 1e6f) return false;
  TurnedPicture turned(e.pixels.get(), fan, toPx, HW, HH);
  const SDL_Rect at{static_cast<int>(std::round(toPx.tx)) + turned.ox,
                    static_cast<int>(std::round(toPx.ty)) + turned.oy, turned.w, turned.h};
  SDL_Rect surf{0, 0, pixels_->w, pixels_->h}, bounds, part;
  if (!SDL_IntersectRect(&clip_, &surf, &bounds) || !SDL_IntersectRect(&at, &bounds, &part))
    return true;
  if (!scratch_ || scratch_->w < part.w || scratch_->h < part.h) {
    scratch_ = NewArgbSurface(std::max(part.w, scratch_ ? scratch_->w : 0),
                              std::max(part.h, scratch_ ? scratch_->h : 0));
    if (!scratch_) return false;
    SDL_SetSurfaceBlendMode(scratch_.get(), SDL_BLENDMODE_BLEND);
  }
  for (int y = 0; y < part.h; ++y)
    turned.Row(
        part.y - at.y + y, part.x - at.x, part.x - at.x + part.w,
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(scratch_->pixels) + y * scratch_->pitch));
  SDL_RenderFlush(target_);  // what SDL has queued goes under this
  ++stats_.blendedDirect;
  if (color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255) {
    BlendModulated(scratch_.get(), 0, 0, part.w, part.h, pixels_, part.x, part.y, color);
    return true;
  }
  // Untinted pictures take SDL's own blitter, whose rounding differs from the modulating one.
  SDL_Rect keep, from{0, 0, part.w, part.h}, to = part;
  SDL_GetClipRect(pixels_, &keep);
  SDL_SetClipRect(pixels_, nullptr);
  SDL_BlitSurface(scratch_.get(), &from, pixels_, &to);
  SDL_SetClipRect(pixels_, &keep);
  return true;
}

bool Renderer::FillDirect(const SDL_FRect& r, SDL_Color color) {
  // SDL's blended fill takes about 15 instructions a pixel; a run of equal pixels blends four
  // at a time. The rect is cut to whole pixels as SDL cuts it.
  if (!pixels_ || SDL_GetRenderTarget(target_)) return false;
  if (!(std::fabs(r.x) < 1e6f && std::fabs(r.y) < 1e6f && r.w < 1e6f && r.h < 1e6f)) return false;
  const SDL_Rect at{static_cast<int>(r.x), static_cast<int>(r.y),
                    std::max(static_cast<int>(r.w), 1), std::max(static_cast<int>(r.h), 1)};
  SDL_Rect surf{0, 0, pixels_->w, pixels_->h}, bounds, part;
  if (!SDL_IntersectRect(&clip_, &surf, &bounds) || !SDL_IntersectRect(&at, &bounds, &part))
    return true;
  SDL_RenderFlush(target_);  // what SDL has queued goes under this
  ++stats_.blendedDirect;
  BlendFill(pixels_, part, color);
  return true;
}

void Renderer::Blit(const Entry& e, const Fan& fan, const Affine& toPx, float HW, float HH,
                    SDL_Color color) {
  if (!BlendDirect(e, fan, toPx, HW, HH, color))
    DrawFan(target_, e.texture, fan, toPx, HW, HH, color);
}

void Renderer::DrawPicture(const std::string& key, Entry& e, const Fan& fan, const Affine& toPx,
                           float HW, float HH, SDL_Color color) {
  // Mirrored pictures too: SDL fills a mirrored quad as two triangles, not as a blit.
  const bool upright =
      std::fabs(toPx.b) < 1e-4f && std::fabs(toPx.c) < 1e-4f && toPx.a > 0 && toPx.d < 0;
  if (!software_ || !e.pixels || (upright && fan.size() == 4)) {
    Blit(e, fan, toPx, HW, HH, color);
    return;
  }
  // The software target fills triangles at ~40 ns a pixel; a turned or radially cut picture
  // is made once here and then blitted upright, which it does ten times faster.
  std::string tkey = key;
  char buf[64];
  std::snprintf(buf, sizeof buf, "|%.3f,%.3f,%.3f,%.3f", toPx.a, toPx.b, toPx.c, toPx.d);
  tkey += buf;
  for (Vec2 p : fan) {
    std::snprintf(buf, sizeof buf, ";%.2f,%.2f", p.x, p.y);
    tkey += buf;
  }
  // A picture that already had its copy made in an earlier frame and now wants another is
  // turning, growing or being cut from frame to frame: a copy would serve one frame only, so it
  // is drawn straight onto the surface. A way it is drawn on two frames still gets its copy.
  auto seen = cache_.find(tkey);
  const bool again = seen != cache_.end() && seen->second.direct && seen->second.lastUsed < frame_;
  const bool moving = e.copiedAt != 0 && e.copiedAt < frame_;
  if ((seen == cache_.end() || (seen->second.direct && !again)) && moving &&
      TurnDirect(e, fan, toPx, HW, HH, color)) {
    if (seen == cache_.end())
      Store(tkey, nullptr)->direct = true;
    else
      seen->second.lastUsed = frame_;
    return;
  }
  Entry* t = again ? nullptr : Find(tkey);
  if (!t) {
    int ox = 0, oy = 0;
    SurfacePtr pic = TransformPicture(e.pixels.get(), fan, toPx, HW, HH, ox, oy);
    t = Store(tkey, std::move(pic), static_cast<float>(ox), static_cast<float>(oy));
    e.copiedAt = frame_;
  }
  if (!t->texture) return;
  const float cx = std::round(toPx.tx) + t->x + t->w * 0.5f;
  const float cy = std::round(toPx.ty) + t->y + t->h * 0.5f;
  const float hw = t->w * 0.5f, hh = t->h * 0.5f;
  Blit(*t, {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}, Affine{1, 0, 0, -1, cx, cy}, hw, hh,
       color);
}

void Renderer::DrawSprite(const DrawItem& item, const Affine& toPx) {
  const SpriteDraw& sd = item.sprite;
  SpriteRef ref = ParseSprite(sd.sprite);
  if (ref.kind == SpriteRef::Kind::Unknown)
    ReportOnce("Renderer: unknown sprite \"" + sd.sprite + "\", drawn as a plain rect");
  Vec2 size{std::fabs(item.size.x), std::fabs(item.size.y)};
  if (sd.preserveAspect && ref.kind != SpriteRef::Kind::Rect) {
    Vec2 native = NativeSpriteSize(sd.sprite);
    float k = std::min(size.x / native.x, size.y / native.y);
    size = native * k;
  }
  const float sx = ColumnLength(toPx.a, toPx.b), sy = ColumnLength(toPx.c, toPx.d);
  constexpr int kMaxSide = 4096;
  const int wpx = std::min(kMaxSide, static_cast<int>(std::lround(size.x * sx)));
  const int hpx = std::min(kMaxSide, static_cast<int>(std::lround(size.y * sy)));
  if (wpx <= 0 || hpx <= 0) return;
  const float hw = size.x * 0.5f, hh = size.y * 0.5f;
  const SDL_Color color = ToSdl(item.color);

  SDL_Surface* source = images_.Source(ref);
  bool plain =
      ref.kind == SpriteRef::Kind::Rect || ref.kind == SpriteRef::Kind::Unknown ||
      (ref.kind == SpriteRef::Kind::Shape && ref.shape == ShapeKind::Rect) ||
      ((ref.kind == SpriteRef::Kind::Emoji || ref.kind == SpriteRef::Kind::Image) && !source);
  const bool axisAligned = std::fabs(toPx.b) < 1e-4f && std::fabs(toPx.c) < 1e-4f;
  if (plain && axisAligned && sd.fill != FillMethod::Radial360) {
    // Upright rects need no texture: a filled rect has exact edges already.
    Fan fan = FillFan(sd, hw, hh, hw, hh);
    if (fan.size() < 4) return;
    Vec2 p0 = toPx.Apply(fan[0]), p1 = toPx.Apply(fan[2]);
    SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                std::fabs(p1.y - p0.y)};
    if (color.a < 255 && FillDirect(r, color)) return;
    // Opaque fills skip blending: a full-screen blended fill costs the software target ~7 ms.
    SDL_SetRenderDrawBlendMode(target_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(target_, &r);
    return;
  }

  // Pictures are made at the size they show, with one clear pixel around them so that rotated
  // edges stay smooth with nearest sampling.
  constexpr int kPad = 1;
  char dims[32];
  std::snprintf(dims, sizeof dims, ":%dx%d", wpx, hpx);
  std::string key;
  if (plain || ref.kind == SpriteRef::Kind::Shape)
    key = "shape:" + std::to_string(static_cast<int>(plain ? ShapeKind::Rect : ref.shape)) + dims;
  else
    key = sd.sprite + dims;
  Entry* e = Find(key);
  if (!e) {
    SurfacePtr surface = plain || ref.kind == SpriteRef::Kind::Shape
                             ? MakeShapeSurface(plain ? ShapeKind::Rect : ref.shape, wpx, hpx, kPad)
                             : ResampleArea(source, wpx, hpx, kPad);
    e = Store(key, std::move(surface));
  }
  if (!e->texture) return;
  const float HW = hw * (wpx + 2.0f * kPad) / wpx, HH = hh * (hpx + 2.0f * kPad) / hpx;
  DrawPicture(key, *e, FillFan(sd, hw, hh, HW, HH), toPx, HW, HH, color);
}

void Renderer::DrawText(const DrawItem& item, const Affine& toPx) {
  const TextDraw& t = item.text;
  if (t.text.empty()) return;
  const float s = ColumnLength(toPx.c, toPx.d);  // pixels per local unit, vertically
  if (s <= 0) return;
  const Vec2 box{std::fabs(item.size.x) * s, std::fabs(item.size.y) * s};
  char params[256];
  std::snprintf(params, sizeof params, "\x1f%g|%d%d%d%d|%g|%g|%g|%d|%.1f|%.1f|%.4f|", t.fontSize,
                t.bold, t.richText, t.wrap, t.bestFit, t.minSize, t.maxSize, t.lineSpacing,
                static_cast<int>(t.alignment), box.x, box.y, s);
  std::string key = "text:" + t.text + params + t.language;
  const SDL_Color color = ToSdl(item.color);
  char tint[16];
  std::snprintf(tint, sizeof tint, "#%02x%02x%02x", color.r, color.g, color.b);

  Entry* e = Find(key);
  if (e && e->baked) e = Find(key + tint);
  if (!e) {
    TextLayout layout = shaper_.Layout(t, box, s);
    bool baked = layout.NeedsBakedColor();
    Color base = baked ? Color{item.color.r, item.color.g, item.color.b, 1} : Color::White();
    RasterText raster = shaper_.Rasterize(layout, base);
    if (baked) Store(key, nullptr, 0, 0, true);
    e = Store(baked ? key + tint : key, std::move(raster.surface), raster.x, raster.y, baked);
  }
  if (!e->texture) return;
  const float hw = std::fabs(item.size.x) * 0.5f, hh = std::fabs(item.size.y) * 0.5f;
  const float x0 = -hw + e->x / s, y0 = hh - e->y / s;
  const float x1 = x0 + e->w / s, y1 = y0 - e->h / s;
  // Texture space: the fan's UV mapping wants the quad centred on its own box.
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  const float HW = (x1 - x0) * 0.5f, HH = (y0 - y1) * 0.5f;
  Fan fan{{-HW, -HH}, {HW, -HH}, {HW, HH}, {-HW, HH}};
  Affine shifted = toPx * Affine{1, 0, 0, 1, cx, cy};
  SDL_Color vc = e->baked ? SDL_Color{255, 255, 255, color.a} : color;
  DrawPicture(e->baked ? key + tint : key, *e, fan, shifted, HW, HH, vc);
}

}  // namespace eng

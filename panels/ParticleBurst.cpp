/*
 * Builds bursts from pooled UI images that tweens move, scale and fade. Emit takes pieces from the
 * pool and hands them to Launch, whose fade tween deactivates each one at the end; that inactive
 * state is what marks a piece as free for TakePiece. The pool therefore grows to the largest
 * number of pieces in flight at once and is not trimmed here. ScreenToWorldPlane turns a pointer
 * position into the kind of point Emit takes.
 */
#include "panels/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

QV_REGISTER_COMPONENT(ParticleBurst);

void ParticleBurst::Describe(eng::Fields& f) {
  f.Field("sprites", sprites);
  f.Field("centerSprite", centerSprite);
  f.Field("color", color);
  f.Field("centerColor", centerColor);
  f.Field("pieces", pieces);
  f.Field("size", size);
  f.Field("centerSize", centerSize);
  f.Field("distance", distance);
  f.Field("lifetime", lifetime);
  f.Field("endScale", endScale);
}

int ParticleBurst::activePieces() const {
  int n = 0;
  for (GameObject* p : pool_) n += p->activeSelf();
  return n;
}

GameObject* ParticleBurst::TakePiece() {
  for (GameObject* p : pool_)
    if (!p->activeSelf()) {
      p->SetActive(true);
      return p;
    }
  GameObject* p = world().CreateObject("Particle", gameObject());
  auto* img = p->AddComponent<eng::Image>();
  img->raycastTarget = false;
  pool_.push_back(p);
  return p;
}

void ParticleBurst::Launch(GameObject* piece, const std::string& sprite, eng::Color tint,
                           float pieceSize, Vec3 worldPos, Vec2 flight, float scaleTo) {
  // A leftover tween would go on writing to the reused piece, and its completion could hide it in
  // mid flight.
  eng::Tweens::KillTweensOf(piece);
  auto* img = piece->GetComponent<eng::Image>();
  img->SetSprite(sprite);
  img->color = tint;
  piece->transform().SetSizeDelta({pieceSize, pieceSize});
  piece->transform().SetLocalScale(1.0f);
  piece->transform().SetPosition(Vec3{worldPos.x, worldPos.y, piece->transform().position().z});
  piece->transform().SetAsLastSibling();
  // Read only after SetPosition, so that it is the burst point in canvas units, the same units as
  // flight.
  Vec2 from = piece->transform().anchoredPosition();

  eng::Tweens::AnchorPos(piece, from + flight, lifetime)
      .SetEase(eng::Ease::OutQuad)
      .SetUpdate(true);
  eng::Tweens::Scale(piece, scaleTo, lifetime).SetEase(eng::Ease::InQuad).SetUpdate(true);
  eng::Tweens::Alpha(
      piece, [img] { return img->color; }, [img](eng::Color c) { img->color = c; }, 0, lifetime)
      .SetEase(eng::Ease::InQuad)
      .SetUpdate(true)
      .OnComplete([piece] { piece->SetActive(false); });
}

void ParticleBurst::Emit(Vec3 worldPos, int count) {
  // An ignored call leaves emitCount_ and lastEmit_ unchanged.
  if (!gameObject()->activeInHierarchy() || count <= 0) return;
  worldPos.z = 0;
  lastEmit_ = worldPos;
  std::uniform_real_distribution<float> jitter(-0.35f, 0.35f);
  std::uniform_real_distribution<float> reach(0.6f, 1.0f);
  // A negative count becomes an empty ring; the centre picture can still pop.
  const int ring = std::max(pieces, 0);
  for (int k = 0; k < count; ++k) {
    ++emitCount_;
    if (!centerSprite.empty()) {
      GameObject* c = TakePiece();
      Launch(c, centerSprite, centerColor, centerSize, worldPos, {0, 0}, 1.3f);
      // Has to follow Launch, which resets the scale to 1.
      c->transform().SetLocalScale(0.4f);
    }
    for (int i = 0; i < ring; ++i) {
      // With 8 pieces the slots are 45 degrees apart, starting at 22.5. The jitter of 0.35 radians
      // is about 20 degrees, under half a slot, so neighbours keep their order. A distance of 130
      // gives flights of 78 to 130.
      const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / ring + jitter(rng_);
      const float d = distance * reach(rng_);
      const std::string& spr = sprites.empty() ? std::string("shape:circle")
                                               : sprites[static_cast<size_t>(i) % sprites.size()];
      Launch(TakePiece(), spr, color, size, worldPos, {std::cos(angle) * d, std::sin(angle) * d},
             endScale);
    }
  }
}

Vec3 ScreenToWorldPlane(Vec3 screen) {
  Vec3 w;
  if (eng::Camera* cam = eng::Camera::main()) {
    w = cam->ScreenToWorldPoint(screen);
  } else {
    Vec2 c = eng::Input::current().ScreenToCanvas(screen.xy());
    // Without a camera 100 canvas units make one world unit: (250, 400) becomes (2.5, 4).
    w = Vec3{c.x / 100.0f, c.y / 100.0f, 0};
  }
  w.z = 0;
  return w;
}

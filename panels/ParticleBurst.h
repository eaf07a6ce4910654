#pragma once
// A particle-like burst made of pictures: each emitted particle throws a ring of emoji or shape
// images out from a point, shrinking and fading as they go. The images are pooled children of
// this object, drawn by the canvas above it and deaf to pointers.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

class ParticleBurst : public eng::Component {
  QV_COMPONENT(ParticleBurst)
 public:
  std::vector<std::string> sprites = {"shape:circle"};  // used in turn by the ring's pieces
  std::string centerSprite;      // optional picture that pops at the point itself
  eng::Color color{1, 1, 1, 1};  // of the ring's pieces
  eng::Color centerColor{1, 1, 1, 1};
  int pieces = 8;   // images in the ring of one particle
  float size = 40;  // of a piece, canvas units
  float centerSize = 110;
  float distance = 130;   // how far the pieces fly, canvas units
  float lifetime = 0.6f;  // seconds of real time
  float endScale = 0.2f;

  // Emits `count` particles at a world point (z is ignored).
  void Emit(eng::Vec3 worldPos, int count = 1);

  int emitCount() const { return emitCount_; }
  eng::Vec3 lastEmitPosition() const { return lastEmit_; }
  // Pieces in flight.
  int activePieces() const;

  void Describe(eng::Fields& f) override;

 private:
  eng::GameObject* TakePiece();
  void Launch(eng::GameObject* piece, const std::string& sprite, eng::Color tint, float pieceSize,
              eng::Vec3 worldPos, eng::Vec2 flight, float scaleTo);

  std::vector<eng::GameObject*> pool_;
  std::minstd_rand rng_{7};  // its own numbers: taps must not move the game's random stream
  int emitCount_ = 0;
  eng::Vec3 lastEmit_{};
};

// A screen position (pixels, origin bottom-left) as a world point on the z = 0 plane, through
// the main camera (or the design canvas when the world has none).
eng::Vec3 ScreenToWorldPlane(eng::Vec3 screen);

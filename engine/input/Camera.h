#pragma once
// Orthographic camera. The design canvas fills its view: the view is 2 * orthographicSize world
// units high, centred on the camera, so with size 6.4 one world unit is 100 canvas units.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace eng {

class Camera : public Component {
  QV_COMPONENT(Camera)
 public:
  float orthographicSize = 6.4f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  int depth = 0;

  // The enabled camera tagged "MainCamera" of the world (else its first enabled camera), or
  // null when it has none.
  static Camera* main();
  static Camera* main(World& world);
  // Creates "Main Camera" at (0, 0, -10), tagged "MainCamera".
  static Camera* CreateMain(World& world);

  // Screen pixels (z = distance in front of the camera) to world units and back.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Viewport: (0, 0) bottom-left to (1, 1) top-right of the camera's view.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  // The part of the screen the camera draws to (the letterboxed canvas), in pixels.
  Rect pixelRect() const;
  float aspect() const;
  // Design-canvas units (origin at the view's centre) to world units.
  Affine canvasToWorld() const;

  void Describe(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The world's enabled cameras in the order they were enabled.
class CameraList {
 public:
  explicit CameraList(World&) {}
  std::vector<Camera*> cameras;
};

}  // namespace eng

/*
 * Keeps enabled cameras in a per-world list and converts points between screen, viewport and
 * world. Conversions pass through canvas units: Input maps pixels to the canvas, and canvasToWorld
 * places the canvas around the camera. Enabling and disabling maintain the list that main()
 * searches.
 */
#include "engine/input/Camera.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace eng {

QV_REGISTER_COMPONENT(Camera);

void Camera::Describe(Fields& f) {
  f.Field("orthographicSize", orthographicSize);
  f.Field("backgroundColor", backgroundColor);
  f.Field("depth", depth);
}

void Camera::OnEnable() { world().Get<CameraList>().cameras.push_back(this); }

void Camera::OnDisable() {
  auto& v = world().Get<CameraList>().cameras;
  // Erasing keeps the others in order, which main() relies on for its fallback.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::main() {
  World* w = World::Current();
  return w ? main(*w) : nullptr;
}

Camera* Camera::main(World& world) {
  CameraList* list = world.TryGet<CameraList>();
  if (!list || list->cameras.empty()) return nullptr;
  // With several tagged cameras, the one enabled earliest wins.
  for (Camera* c : list->cameras)
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return list->cameras.front();
}

Camera* Camera::CreateMain(World& world) {
  GameObject* go = world.CreateObject("Main Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition(Vec3{0, 0, -10});
  return go->AddComponent<Camera>();
}

Rect Camera::pixelRect() const { return world().Get<Input>().canvasViewport(); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.h > 0 ? r.w / r.h : kCanvasWidth / kCanvasHeight;
}

Affine Camera::canvasToWorld() const {
  Vec2 pos = transform().position().xy();
  // Half the canvas height spans orthographicSize: 6.4 / 640 = 0.01 world units per canvas unit.
  // The camera's rotation plays no part.
  float s = orthographicSize / (kCanvasHeight * 0.5f);
  return Affine::TRS(pos, 0, {s, s});
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 canvas = world().Get<Input>().ScreenToCanvas(screen.xy());
  return Vec3{canvasToWorld().Apply(canvas), transform().position().z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec2 canvas = canvasToWorld().Inverse().Apply(w.xy());
  // z becomes the distance from the camera: world z 0 seen from -10 gives 10, which
  // ScreenToWorldPoint turns back into 0.
  return Vec3{world().Get<Input>().CanvasToScreen(canvas), w.z - transform().position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Rect r = pixelRect();
  // Viewport fractions are taken within the letterboxed rectangle, not the whole screen.
  return ScreenToWorldPoint(Vec3{r.x + v.x * r.w, r.y + v.y * r.h, v.z});
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  Rect r = pixelRect();
  if (r.w <= 0 || r.h <= 0) return {};
  return {(s.x - r.x) / r.w, (s.y - r.y) / r.h, s.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  return ScreenToViewportPoint(WorldToScreenPoint(w));
}

}  // namespace eng

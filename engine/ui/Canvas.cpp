/*
 * Finds the canvas an object belongs to and derives sorting, camera and coordinate mapping from
 * the root of the canvas chain. PlaceRoot fits a root canvas to the design size when it wakes, is
 * enabled or is given a camera; nested and world-space canvases keep the transform they have.
 */
#include "engine/ui/Canvas.h"

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiSettings.h"

namespace eng {

QV_REGISTER_COMPONENT(Canvas);
QV_REGISTER_COMPONENT(CanvasGroup);

constexpr float kCanvasToWorld = 0.01f;

void Canvas::Describe(Fields& f) {
  f.Field("renderMode", renderMode);
  f.Field("sortingOrder", sortingOrder);
  f.Field("overrideSorting", overrideSorting);
  f.Field("sortingLayerName", sortingLayerName);
  f.Field("planeDistance", planeDistance);
}

void CanvasGroup::Describe(Fields& f) {
  f.Field("alpha", alpha);
  f.Field("interactable", interactable);
  f.Field("blocksRaycasts", blocksRaycasts);
  f.Field("ignoreParentGroups", ignoreParentGroups);
}

Canvas* FindCanvas(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->parent())
    for (auto& c : g->components())
      if (Canvas* cv = AsCanvas(c.get())) return cv;
  return nullptr;
}

// The search starts at the parent, since FindCanvas from this object could return this canvas
// itself.
bool Canvas::isRootCanvas() const {
  GameObject* p = gameObject()->parent();
  return !p || !FindCanvas(p);
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (GameObject* p = c->gameObject()->parent()) {
    Canvas* up = FindCanvas(p);
    if (!up) break;
    c = up;
  }
  return const_cast<Canvas*>(c);
}

int Canvas::sortingLayerID() const {
  return const_cast<Canvas*>(this)->world().Get<UiSettings>().SortingLayerIndex(sortingLayerName);
}

int Canvas::effectiveSortingOrder() const {
  if (isRootCanvas() || overrideSorting) return sortingOrder;
  // The root answers with its own sortingOrder, so this recurses once at most.
  return rootCanvas()->effectiveSortingOrder();
}

// The root decides for nested canvases. Only world space falls back to the main camera; a
// camera-mode root without one yields null, as an overlay does.
Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == ScreenSpaceOverlay) return nullptr;
  if (Camera* cam = root->worldCamera.get()) return cam;
  if (root->renderMode == WorldSpace) return Camera::main(const_cast<Canvas*>(this)->world());
  return nullptr;
}

Affine Canvas::canvasToWorld() const {
  if (Camera* cam = eventCamera()) return cam->canvasToWorld();
  return rootCanvas()->transform().localToWorld();
}

void Canvas::Awake() {
  // Pointer events reach a world as soon as it has a canvas.
  world().Get<EventSystem>();
  PlaceRoot();
}

void Canvas::OnEnable() { PlaceRoot(); }

void Canvas::SetWorldCamera(Camera* cam) {
  worldCamera = cam;
  PlaceRoot();
}

void Canvas::PlaceRoot() {
  if (renderMode == WorldSpace || !isRootCanvas()) return;
  Transform& t = transform();
  Vec2 parentScale{1, 1};
  if (Transform* p = t.parent()) parentScale = p->lossyScale();
  // Dividing by the parent's scale keeps the world scale at 0.01: under a parent scaled 0.5 the
  // local scale is 0.02. With a zero parent scale the local scale is left as it is.
  if (parentScale.x != 0 && parentScale.y != 0)
    t.SetLocalScale(Vec3{kCanvasToWorld / parentScale.x, kCanvasToWorld / parentScale.y, 1});
  float z = 0;
  // A camera at z -10 with a planeDistance of 10 puts the canvas at z 0.
  if (Camera* cam = worldCamera.get()) z = cam->transform().position().z + planeDistance;
  t.SetPosition(Vec3{0, 0, z});
  t.SetSizeDelta({kCanvasWidth, kCanvasHeight});
}

}  // namespace eng

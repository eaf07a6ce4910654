#include "toolkit/DragPanel.h"

#include <algorithm>

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtility.h"

using eng::Vec2;

QV_REGISTER_COMPONENT(DragPanel);

namespace {

// A world point of a canvas on the screen, through the camera that draws it (or, for an overlay,
// through its root canvas).
Vec2 WorldToScreen(const eng::GameObject& canvasGo, Vec2 world, const eng::Camera* cam) {
  if (cam) return cam->WorldToScreenPoint(eng::Vec3{world, 0}).xy();
  eng::Input& in = canvasGo.world().Get<eng::Input>();
  if (eng::Canvas* c = eng::FindCanvas(&canvasGo))
    return in.CanvasToScreen(c->rootCanvas()->transform().InverseTransformPoint(world));
  return in.CanvasToScreen(world * 100.0f);
}

}  // namespace

void DragPanel::Describe(eng::Fields& f) {
  f.Event("OnButtonDown", OnButtonDown);
  f.Field("check", check);
}

void DragPanel::Awake() {
  eng::GameObject* parent = gameObject()->parent();
  eng::Canvas* canvas = parent ? eng::FindCanvas(parent) : nullptr;
  if (!canvas) return;
  canvasRectTransform = canvas->gameObject();
  panelRectTransform = parent;
}

void DragPanel::OnPointerDown(eng::PointerEventData& d) {
  eng::GameObject* panel = panelRectTransform.get();
  if (!panel) return;
  if (!gameObject()->CompareTag("circlemini")) panel->transform().SetAsLastSibling();
  eng::ScreenPointToLocalPointInRectangle(panel->transform(), d.position, d.pressEventCamera,
                                          pointerOffset);
}

void DragPanel::OnDrag(eng::PointerEventData& d) {
  eng::GameObject* panel = panelRectTransform.get();
  eng::GameObject* canvas = canvasRectTransform.get();
  if (!panel || !canvas) return;
  // Keep the finger inside the canvas as the screen shows it.
  Vec2 corners[4];
  canvas->transform().GetWorldCorners(corners);
  Vec2 lo = WorldToScreen(*canvas, corners[0], d.pressEventCamera);
  Vec2 hi = WorldToScreen(*canvas, corners[2], d.pressEventCamera);
  Vec2 screen{std::clamp(d.position.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x)),
              std::clamp(d.position.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y))};
  Vec2 local;
  if (!eng::ScreenPointToLocalPointInRectangle(canvas->transform(), screen, d.pressEventCamera,
                                               local))
    return;
  // The panel's local position is in its parent's frame; the canvas is usually that parent.
  eng::Transform& pt = panel->transform();
  Vec2 inParent = local;
  if (eng::Transform* pp = pt.parent(); pp && pp->gameObject() != canvas)
    inParent = pp->InverseTransformPoint(canvas->transform().TransformPoint(local));
  pt.SetLocalPosition(eng::Vec3{inParent - pointerOffset, 0});
}

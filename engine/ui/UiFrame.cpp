/*
 * Flattens the canvases of a world into one list of graphics in painting order, which drawing
 * reads forwards and Raycast backwards. Collect finds the canvases that form passes of their own,
 * sorts them, and sends Visit down each with the alpha, raycast and clip state gathered so far.
 * Nodes refer to passes and clips by index, while graphics and mask transforms are held as raw
 * pointers, so a frame has to be collected again once such objects are destroyed.
 */
#include "engine/ui/UiFrame.h"

#include <algorithm>

#include "engine/input/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiKinds.h"

namespace eng {

namespace {

Canvas* EnabledCanvas(const GameObject* go) {
  for (auto& c : go->components())
    if (Canvas* cv = AsCanvas(c.get())) return cv;
  return nullptr;
}

void ApplyGroup(const CanvasGroup& g, float& alpha, bool& blocks) {
  // A group that ignores its parents replaces what was gathered above it: 0.5 under 0.5 gives 0.25
  // normally, but 0.5 here.
  if (g.ignoreParentGroups) {
    alpha = g.alpha;
    blocks = g.blocksRaycasts;
  } else {
    alpha *= g.alpha;
    blocks = blocks && g.blocksRaycasts;
  }
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that don't meet give a size of zero, not a negative one; BuildDrawList skips items
  // with such a clip.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void UiFrame::FindPasses(GameObject* go, bool insideCanvas) {
  if (!go->activeInHierarchy()) return;
  Canvas* c = EnabledCanvas(go);
  // A canvas inside another gets its own pass only when it overrides sorting; otherwise Visit
  // handles it as part of the outer pass.
  if (c && (!insideCanvas || c->overrideSorting))
    found_.push_back({c, static_cast<int>(found_.size())});
  for (GameObject* ch : go->children()) FindPasses(ch, insideCanvas || c);
}

void UiFrame::Collect(World& world) {
  passes.clear();
  clips.clear();
  nodes.clear();
  found_.clear();
  for (GameObject* r : world.roots()) FindPasses(r, false);
  // Sorting layer, then order; equal keys keep hierarchy order (later draws on top).
  std::stable_sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) {
    int la = a.first->sortingLayerID(), lb = b.first->sortingLayerID();
    if (la != lb) return la < lb;
    return a.first->sortingOrder < b.first->sortingOrder;
  });
  for (auto& [canvas, seq] : found_) {
    Pass p;
    p.canvas = canvas;
    p.camera = canvas->eventCamera();
    p.canvasToWorld = canvas->canvasToWorld();
    p.worldToCanvas = p.canvasToWorld.Inverse();
    passes.push_back(p);
    // A nested pass still fades and locks with the groups above it.
    State st;
    std::vector<const CanvasGroup*> groups;
    for (GameObject* g = canvas->gameObject()->parent(); g; g = g->parent()) {
      bool stop = false;
      for (auto& c : g->components())
        if (CanvasGroup* cg = AsCanvasGroup(c.get())) {
          groups.push_back(cg);
          stop = stop || cg->ignoreParentGroups;
        }
      if (stop) break;
    }
    // The groups were gathered from the nearest outwards, but must be applied from the outermost
    // in, because a group that ignores its parents overwrites the state.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
      ApplyGroup(**it, st.alpha, st.blocks);
    Visit(canvas->gameObject(), static_cast<int>(passes.size()) - 1, st, true);
  }
}

void UiFrame::Visit(GameObject* go, int pass, State st, bool isPassRoot) {
  // The root is exempt: FindPasses has already checked that it is active, and a root that
  // overrides sorting would otherwise return at once. Below it activeSelf is enough, since the
  // walk never enters an inactive parent.
  if (!isPassRoot) {
    if (!go->activeSelf()) return;
    if (Canvas* c = EnabledCanvas(go); c && c->overrideSorting) return;  // its own pass
  }
  const Component* mask = nullptr;
  bool hideOwnGraphic = false;
  uint8_t kinds = 0;
  // All components are read before a node is added, so a group or mask affects the graphic beside
  // it whatever their order on the object.
  for (auto& c : go->components()) {
    Component* comp = c.get();
    uint8_t k = UiKindOf(comp);
    if (!k || comp->destroyed() || !comp->enabled()) continue;
    kinds |= k;
    if (k & kUiCanvasGroup) {
      ApplyGroup(*static_cast<CanvasGroup*>(comp), st.alpha, st.blocks);
    } else if (k & kUiMask) {
      mask = comp;
      hideOwnGraphic = !static_cast<Mask*>(comp)->showMaskGraphic;
    } else if (k & kUiRectMask) {
      mask = comp;
    }
  }
  // Added before this object's mask becomes a clip: a mask cuts its children, not its own graphic.
  if (kinds & kUiGraphic)
    for (auto& c : go->components())
      if (Graphic* g = AsGraphic(c.get()))
        nodes.push_back({g, pass, st.clip, st.alpha, st.blocks, !hideOwnGraphic});
  if (mask) {
    const Transform& t = go->transform();
    Rect r =
        MappedBounds(passes[static_cast<size_t>(pass)].worldToCanvas * t.localToWorld(), t.rect());
    // Nested masks narrow each other: 0..100 with 60..160 leaves 60..100. The result already
    // covers the whole chain, so drawing needs just this one rectangle.
    if (st.clip >= 0) r = Intersect(r, clips[static_cast<size_t>(st.clip)].canvasRect);
    clips.push_back({&t, st.clip, r});
    // st is a copy, so the new clip reaches the children below but not the siblings of this
    // object.
    st.clip = static_cast<int>(clips.size()) - 1;
  }
  for (GameObject* ch : go->children()) Visit(ch, pass, st, false);
}

bool UiFrame::InsideClips(int clip, Vec2 world) const {
  // Follows the parent links up to -1 and tests the mask transforms themselves, as canvasRect is
  // only an upright box around a turned mask.
  for (int i = clip; i >= 0; i = clips[static_cast<size_t>(i)].parent)
    if (!RectContainsWorldPoint(*clips[static_cast<size_t>(i)].rect, world)) return false;
  return true;
}

void UiFrame::Raycast(Vec2 canvasPoint, std::vector<RaycastResult>& out, bool firstOnly) const {
  std::vector<Vec2> worldPoints;
  worldPoints.reserve(passes.size());
  // The same canvas point may be a different world point in each pass, so it is mapped once per
  // pass up front.
  for (const Pass& p : passes) worldPoints.push_back(p.canvasToWorld.Apply(canvasPoint));
  // Last painted comes first, so the first hit is the topmost and firstOnly can stop there.
  // Neither alpha nor drawn is tested: an invisible graphic can still take the pointer.
  for (size_t i = nodes.size(); i-- > 0;) {
    const Node& n = nodes[i];
    // Checked again here, because the graphic may have been switched off since Collect.
    if (!n.blocksRaycasts || !n.graphic->raycastTarget || !n.graphic->isActiveAndEnabled())
      continue;
    Vec2 w = worldPoints[static_cast<size_t>(n.pass)];
    if (!n.graphic->ContainsWorldPoint(w) || !InsideClips(n.clip, w)) continue;
    RaycastResult r;
    r.gameObject = n.graphic->gameObject();
    r.graphic = n.graphic;
    r.sortingOrder = passes[static_cast<size_t>(n.pass)].canvas->sortingOrder;
    r.index = static_cast<int>(out.size());
    r.worldPosition = Vec3{w, n.graphic->transform().position().z};
    r.eventCamera = passes[static_cast<size_t>(n.pass)].camera;
    out.push_back(r);
    if (firstOnly) return;
  }
}

}  // namespace eng

#pragma once
// One flattened view of every canvas in a world, in draw order: what the draw list shows and
// what pointers hit (topmost = last). Rebuilt when asked; it holds raw pointers valid only
// until the scene changes.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EventData.h"

namespace eng {

class Camera;
class Canvas;
class Graphic;
class Transform;
class World;

class UiFrame {
 public:
  struct Pass {  // a canvas drawn on its own: a root canvas or one that overrides sorting
    Canvas* canvas;
    Camera* camera;        // null: overlay
    Affine canvasToWorld;  // design-canvas units of the screen to world units
    Affine worldToCanvas;
  };
  struct Clip {
    const Transform* rect;
    int parent;       // enclosing clip, -1 none
    Rect canvasRect;  // bounds in design-canvas units, within the enclosing clip
  };
  struct Node {
    Graphic* graphic;
    int pass;
    int clip;     // -1 none
    float alpha;  // canvas groups folded
    bool blocksRaycasts;
    bool drawn;  // a Mask's own graphic may be hidden
  };

  void Collect(World& world);
  // Graphics under a point of the design canvas, topmost first (all, or only the first).
  void Raycast(Vec2 canvasPoint, std::vector<RaycastResult>& out, bool firstOnly) const;

  std::vector<Pass> passes;
  std::vector<Clip> clips;
  std::vector<Node> nodes;  // bottom first

 private:
  struct State {
    float alpha = 1;
    bool blocks = true;
    int clip = -1;
  };
  void FindPasses(GameObject* go, bool insideCanvas);
  void Visit(GameObject* go, int pass, State st, bool isPassRoot);
  bool InsideClips(int clip, Vec2 world) const;
  std::vector<std::pair<Canvas*, int>> found_;
};

}  // namespace eng

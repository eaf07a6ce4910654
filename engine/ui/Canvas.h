#pragma once
// The root of a UI tree, and groups that fade or lock a subtree.
//
// A root canvas holds the design canvas: its object is 720 x 1280 canvas units, centred on the
// world origin, scaled by 0.01 so that its UI objects have world positions (one world unit is
// 100 canvas units) and can carry physics bodies. A screen-space canvas with a camera is drawn
// and hit through that camera (a camera shake moves it on screen); without one it is an
// overlay, fixed on the screen. A nested canvas draws with its parent unless it overrides the
// sorting.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace eng {

class Camera;

class Canvas : public Component {
  QV_COMPONENT(Canvas)
 public:
  enum RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
  int renderMode = ScreenSpaceCamera;
  int sortingOrder = 0;
  bool overrideSorting = false;
  std::string sortingLayerName = "Default";
  float planeDistance = 10;
  Ref<Camera> worldCamera;  // set by code; none means overlay
  // Sets the camera and, for a root canvas, its plane distance in front of it.
  void SetWorldCamera(Camera* cam);

  bool isRootCanvas() const;
  // The topmost canvas above (or at) this one.
  Canvas* rootCanvas() const;
  int sortingLayerID() const;
  // The canvas's sort key: a nested canvas that does not override sorting takes its root's.
  int effectiveSortingOrder() const;
  // Camera that draws it and converts pointer positions for it (null: overlay).
  Camera* eventCamera() const;
  // Design-canvas units of the screen (origin at the centre) to world units for this canvas.
  Affine canvasToWorld() const;

  void Describe(Fields& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void PlaceRoot();
};

// Fades its subtree (alpha multiplies down the tree), and can make it deaf to pointers
// (blocksRaycasts) or its controls non-interactable. ignoreParentGroups starts afresh.
class CanvasGroup : public Component {
  QV_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  CanvasGroup() { ++live_; }
  ~CanvasGroup() override { --live_; }
  void Describe(Fields& f) override;
  // Groups in existence, in any world: with none, walks up the tree for one can be skipped.
  static int LiveCount() { return live_; }

 private:
  static inline int live_ = 0;
};

// The nearest enabled canvas at or above an object.
Canvas* FindCanvas(const GameObject* go);

}  // namespace eng

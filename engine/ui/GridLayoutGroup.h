#pragma once
// Lays out the active children in a grid of equal cells inside this object's rectangle:
// every child takes the cell size, cells fill from startCorner along startAxis, and the grid
// as a whole sits in the rectangle by childAlignment. It lays out each frame before drawing
// (LateUpdate); LayoutNow() does it at once.
#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace eng {

class GridLayoutGroup : public Component {
  QV_COMPONENT(GridLayoutGroup)
 public:
  enum Corner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum Axis : int { Horizontal = 0, Vertical = 1 };
  enum Constraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int startCorner = UpperLeft;
  int startAxis = Horizontal;
  int childAlignment = 0;  // TextAnchor: 0 UpperLeft .. 8 LowerRight
  int constraint = Flexible;
  int constraintCount = 2;

  void LayoutNow();
  void Describe(Fields& f) override;

 protected:
  void OnEnable() override { LayoutNow(); }
  void LateUpdate() override { LayoutNow(); }
};

}  // namespace eng

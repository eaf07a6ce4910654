/*
 * Places the active children of an object in equal cells. LayoutNow first settles how many columns
 * and rows there are, then how large the used block is and where it sits inside the padding, and
 * finally gives each child its size and centre. It keeps nothing between runs, so changed fields
 * or children take effect at the next run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {

QV_REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Describe(Fields& f) {
  f.Field("paddingLeft", paddingLeft);
  f.Field("paddingRight", paddingRight);
  f.Field("paddingTop", paddingTop);
  f.Field("paddingBottom", paddingBottom);
  f.Field("cellSize", cellSize);
  f.Field("spacing", spacing);
  f.Field("startCorner", startCorner);
  f.Field("startAxis", startAxis);
  f.Field("childAlignment", childAlignment);
  f.Field("constraint", constraint);
  f.Field("constraintCount", constraintCount);
}

void GridLayoutGroup::LayoutNow() {
  std::vector<Transform*> kids;
  for (GameObject* ch : gameObject()->children())
    if (ch->activeSelf() && !ch->pendingDestroy()) kids.push_back(&ch->transform());
  int n = static_cast<int>(kids.size());
  // Must come before the clamps below, whose upper bound would be 0 with no children.
  if (n == 0) return;
  Rect r = transform().rect();
  float padH = static_cast<float>(paddingLeft + paddingRight);
  float padV = static_cast<float>(paddingTop + paddingBottom);
  // At least 1, since the count is used as a divisor.
  int count = std::max(1, constraintCount);
  int cols = 1, rows = 1;
  if (constraint == FixedColumnCount) {
    cols = count;
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint == FixedRowCount) {
    rows = count;
    cols = (n + rows - 1) / rows;
  } else {
    // The last cell needs no gap after it, so one gap is added to the space: 320 wide with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps float rounding from losing a cell
    // that fits exactly.
    auto fit = [](float avail, float cell, float gap) {
      return cell + gap <= 0
                 ? 1
                 : std::max(1, static_cast<int>(std::floor((avail + gap + 0.001f) / (cell + gap))));
    };
    cols = fit(r.w - padH, cellSize.x, spacing.x);
    rows = fit(r.h - padV, cellSize.y, spacing.y);
  }
  int perLine = startAxis == Horizontal ? cols : rows;
  int actualCols, actualRows;
  if (startAxis == Horizontal) {
    // Only cells in use count towards the block, so 2 children in a 5-column grid are aligned as 2
    // columns.
    actualCols = std::clamp(cols, 1, n);
    actualRows = std::clamp(rows, 1, (n + perLine - 1) / perLine);
  } else {
    actualRows = std::clamp(rows, 1, n);
    actualCols = std::clamp(cols, 1, (n + perLine - 1) / perLine);
  }
  Vec2 need{actualCols * cellSize.x + (actualCols - 1) * spacing.x,
            actualRows * cellSize.y + (actualRows - 1) * spacing.y};
  // Where the grid starts, measured from the rectangle's top-left corner.
  float alignX = static_cast<float>(childAlignment % 3) * 0.5f;
  // An alignment of 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, so factors 1 and 0.5: right edge,
  // middle height.
  float alignY = static_cast<float>(childAlignment / 3) * 0.5f;
  float startX = static_cast<float>(paddingLeft) + (r.w - need.x - padH) * alignX;
  float startY = static_cast<float>(paddingTop) + (r.h - need.y - padV) * alignY;
  bool flipX = startCorner % 2 == 1, flipY = startCorner / 2 == 1;
  for (int i = 0; i < n; ++i) {
    int cx = startAxis == Horizontal ? i % perLine : i / perLine;
    int cy = startAxis == Horizontal ? i / perLine : i % perLine;
    if (flipX) cx = actualCols - 1 - cx;
    if (flipY) cy = actualRows - 1 - cy;
    // Rows count downwards while y grows upwards, so the offset is taken from the top edge, r.y +
    // r.h.
    Vec2 centre{
        r.x + startX + (cellSize.x + spacing.x) * static_cast<float>(cx) + cellSize.x * 0.5f,
        r.y + r.h - startY - (cellSize.y + spacing.y) * static_cast<float>(cy) - cellSize.y * 0.5f};
    Transform& t = *kids[static_cast<size_t>(i)];
    if (!(t.sizeDelta() == cellSize)) t.SetSizeDelta(cellSize);
    if (!(t.anchoredPosition() == centre)) t.SetAnchoredPosition(centre);
  }
}

}  // namespace eng

#pragma once
// Flattens every canvas of a world into a draw list: canvases by sorting layer and order, each
// in hierarchy order (children over parents, later siblings over earlier), active images and
// texts only, canvas-group alpha folded into the colour, masks as clip rectangles.
#include "engine/render/DrawList.h"

namespace eng {

class World;

void BuildDrawList(World& world, DrawList& out);

}  // namespace eng

#pragma once
// Flattens every canvas of a world into a draw list: canvases by sorting layer and order, each
// in hierarchy order (children over parents, later siblings over earlier), active images and
// texts only, canvas-group alpha folded into the colour, masks as clip rectangles.
#include <string>

#include "engine/render/DrawList.h"

namespace eng {

class Text;
class World;

// What the renderer is asked to draw for a label, in `language`.
TextDraw ToTextDraw(const Text& txt, const std::string& language);

void BuildDrawList(World& world, DrawList& out);

}  // namespace eng

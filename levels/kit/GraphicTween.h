#pragma once
// Fading and tinting a picture over time, for the levels that fade dirt away, clear an obstacle
// to transparent or tint a mark (134, 139, 147). The tween lives on the picture's object, so it
// ends with it; a picture gone mid-way is left alone.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class Graphic;
}

namespace levelkit {

// The picture's alpha to `alpha` (colour kept) over `seconds`.
eng::Tween FadeGraphic(eng::Graphic* graphic, float alpha, float seconds);
// The picture's whole colour to `color` over `seconds`.
eng::Tween TintGraphic(eng::Graphic* graphic, eng::Color color, float seconds);

}  // namespace levelkit

#pragma once
#include <string>

#include "engine/core/Math.h"

namespace eng {

// The natural size of a sprite in canvas units ("emoji:…", "shape:…" or a PNG path).
Vec2 NativeSpriteSize(const std::string& sprite);

}  // namespace eng

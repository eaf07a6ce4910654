// Stands in for the sprite library's NativeSpriteSize until one is linked: a weak definition,
// so the real one replaces it without a link error.
#include "engine/render/Sprites.h"

namespace eng {

[[gnu::weak]] Vec2 NativeSpriteSize(const std::string& sprite) {
  return sprite.empty() ? Vec2{0, 0} : Vec2{100, 100};
}

}  // namespace eng

/*
 * Returns the current world's generator, or one shared fallback without a world.
 */
#include "engine/core/Random.h"

#include "engine/scene/World.h"

namespace eng {

Random& Random::Current() {
  if (World* w = World::Current()) return w->Get<Random>();
  static Random fallback;
  return fallback;
}

}  // namespace eng

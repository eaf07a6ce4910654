/*
 * Looks the state up on every call, so don't keep the reference across worlds.
 */
#include "core/Config2.h"

#include "engine/scene/World.h"

Config2& Config2::Get() {
  if (eng::World* w = eng::World::Current()) return w->Get<Config2>();
  static Config2 fallback;
  return fallback;
}

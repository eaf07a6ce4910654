#pragma once
// The facades keep one instance per world: the first one claims the world's slot, a later one
// takes its own object down (or only itself when it shares the kept one's object).
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace services {

// Call from Awake. True when `self` is (now) the kept instance.
template <class T>
bool ClaimSingleInstance(T* self, eng::World*& slotWorld) {
  eng::World& world = self->world();
  T*& slot = world.template Singleton<T>();
  if (slot && slot != self) {
    if (slot->gameObject() == self->gameObject())
      self->gameObject()->RemoveComponent(self);
    else
      world.Destroy(self->gameObject());
    return false;
  }
  slot = self;
  slotWorld = &world;
  return true;
}

// Call from OnDestroy and the destructor: frees the slot if `self` holds it.
template <class T>
void ReleaseSingleInstance(T* self, eng::World*& slotWorld) {
  if (slotWorld && slotWorld->template Singleton<T>() == self)
    slotWorld->template Singleton<T>() = nullptr;
  slotWorld = nullptr;
}

// The current world's kept instance, or null.
template <class T>
T* CurrentSingleInstance() {
  eng::World* world = eng::World::Current();
  return world ? world->template Singleton<T>() : nullptr;
}

}  // namespace services

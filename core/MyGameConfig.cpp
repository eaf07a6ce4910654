/*
 * Keeps one configuration component per world in a slot that the world holds. Awake claims the
 * slot or removes the newcomer; OnDestroy and the destructor empty it, but only while it still
 * points to this object.
 */
#include "core/MyGameConfig.h"

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

QV_REGISTER_COMPONENT(MyGameConfig);

MyGameConfig* MyGameConfig::Instance() {
  eng::World* world = eng::World::Current();
  return world ? world->Singleton<MyGameConfig>() : nullptr;
}

void MyGameConfig::Describe(eng::Fields& f) {
  f.Field("test", test);
  f.Field("videoUnitIdProduction", videoUnitIdProduction);
  f.Field("videoUnitIdTest", videoUnitIdTest);
  f.Field("appOpenUnitIdProduction", appOpenUnitIdProduction);
  f.Field("appOpenUnitIdTest", appOpenUnitIdTest);
}

void MyGameConfig::Awake() {
  MyGameConfig*& slot = world().Singleton<MyGameConfig>();
  if (slot && slot != this) {
    // Never take the kept instance down with a duplicate on its own object.
    if (slot->gameObject() == gameObject())
      gameObject()->RemoveComponent(this);
    else
      world().Destroy(gameObject());
    return;
  }
  // Here the slot is empty or already holds this object, so a repeated Awake changes nothing.
  if (!slot) {
    slot = this;
    slotWorld_ = &world();
  }
}

void MyGameConfig::OnDestroy() {
  if (slotWorld_ && slotWorld_->Singleton<MyGameConfig>() == this)
    slotWorld_->Singleton<MyGameConfig>() = nullptr;
  // Keeps the destructor from touching the world again after this point.
  slotWorld_ = nullptr;
}

MyGameConfig::~MyGameConfig() {
  if (slotWorld_ && slotWorld_->Singleton<MyGameConfig>() == this)
    slotWorld_->Singleton<MyGameConfig>() = nullptr;
}

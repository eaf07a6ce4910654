/*
 * Keeps one play area per world and reads its edges from four marker objects. Awake claims the
 * world's slot, OnDestroy or the destructor releases it, and the static lookups return what the
 * slot holds. The bounds are read from the markers on each call, so moving a marker takes effect
 * at once.
 */
#include "toolkit/PlayArea.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

QV_REGISTER_COMPONENT(PlayArea);

void PlayArea::Describe(eng::Fields& f) {
  f.Field("BoundTop", BoundTop);
  f.Field("BoundBottom", BoundBottom);
  f.Field("BoundLeft", BoundLeft);
  f.Field("BoundRight", BoundRight);
  f.Field("PlayCard", PlayCard);
  f.Optional("PlayCard");
}

void PlayArea::Awake() {
  PlayArea*& slot = world().Singleton<PlayArea>();
  // A second area returns before slotWorld_ is set, so destroying it cannot clear the slot of the
  // first.
  if (slot && slot != this) {
    eng::Debug::LogWarning("PlayArea: a second play area on \"" + gameObject()->Path() +
                           "\" is left unused");
    return;
  }
  slot = this;
  slotWorld_ = &world();
}

void PlayArea::OnDestroy() {
  if (slotWorld_ && slotWorld_->Singleton<PlayArea>() == this)
    slotWorld_->Singleton<PlayArea>() = nullptr;
  slotWorld_ = nullptr;
}

// Covers destruction without OnDestroy; after OnDestroy slotWorld_ is null and nothing happens
// here.
PlayArea::~PlayArea() {
  if (slotWorld_ && slotWorld_->Singleton<PlayArea>() == this)
    slotWorld_->Singleton<PlayArea>() = nullptr;
}

PlayArea* PlayArea::Current(eng::World& world) { return world.Singleton<PlayArea>(); }

PlayArea* PlayArea::Current() {
  eng::World* w = eng::World::Current();
  return w ? Current(*w) : nullptr;
}

bool PlayArea::LocalBounds(Bounds& out) const {
  if (!BoundLeft || !BoundRight || !BoundTop || !BoundBottom) return false;
  out.left = BoundLeft->transform().localPosition().x;
  out.right = BoundRight->transform().localPosition().x;
  out.top = BoundTop->transform().localPosition().y;
  out.bottom = BoundBottom->transform().localPosition().y;
  return true;
}

bool PlayArea::WorldBounds(eng::Rect& out) const {
  if (!BoundLeft || !BoundRight || !BoundTop || !BoundBottom) return false;
  const float x0 = BoundLeft->transform().position().x, x1 = BoundRight->transform().position().x;
  const float y0 = BoundBottom->transform().position().y, y1 = BoundTop->transform().position().y;
  // Origin at the left and bottom edges, then the size: left -3 and right 3 give x = -3 and width
  // 6.
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

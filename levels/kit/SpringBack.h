#pragma once
// Wrong drags that spring back: an object dropped anywhere but an accepted place returns to
// where its drag began; for the riddles with decoys to drag about (levels 36, 37, 39, 54, 63,
// 203).
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace levelkit {

// Usually on the level object. A template routes each draggable's BeginDrag and EndDrag to it
// with the object as argument ("BeginDrag" and "EndDrag", Method<GameObject*>); the level may
// say which drops it keeps. Starts are local positions, so a moved parent takes them along.
// Registered for templates as "LevelKit_SpringBack" (setting: seconds).
class SpringBack : public eng::Component {
 public:
  const char* TypeName() const override { return "LevelKit_SpringBack"; }

  float seconds = 0.3f;  // the way back; 0 puts it back at once

  // A drop this returns true for stays where it is (none given: every drop springs back).
  std::function<bool(eng::GameObject*)> accepts;
  // After a drop that moved the object and was not accepted, as it starts back (a level's
  // wrong answer). A drop on the very start point is no wrong drag: it calls nothing.
  std::function<void(eng::GameObject*)> onSpringBack;

  void BeginDrag(eng::GameObject* dragged);
  void EndDrag(eng::GameObject* dragged);
  // Where the object's current drag began (its local position now if none was recorded).
  eng::Vec3 StartOf(const eng::GameObject* dragged) const;

  void Describe(eng::Fields& f) override;

 private:
  static uint64_t Key(const eng::GameObject* go);
  std::unordered_map<uint64_t, eng::Vec3> starts_;
};

}  // namespace levelkit

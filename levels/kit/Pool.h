#pragma once
// Copies of one configured object, made at run time and recycled: for the riddles that spawn
// many of a thing (ticks, meteorites, eggs, cars, knives; levels 67, 84, 102, 124, 204).
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"

namespace eng {
class GameObject;
}

namespace levelkit {

// The level's template holds the prototype, configured and hidden; Get() hands out a shown copy
// placed as the prototype is, under the prototype's parent unless another is given (under the
// level, so every copy goes with it). Copies have the prototype's settings but not its event
// routes or listeners: `onCreate` wires each new copy once.
class Pool {
 public:
  Pool() = default;
  explicit Pool(eng::GameObject* prototype, eng::GameObject* parent = nullptr);

  std::function<void(eng::GameObject*)> onCreate;

  // An idle copy, or a new one; null (with an error in the log) without a prototype.
  eng::GameObject* Get();
  // Hides the copy and keeps it for the next Get(); a copy of another pool is refused.
  void Release(eng::GameObject* copy);
  void ReleaseAll();

  int made() const { return static_cast<int>(made_.size()); }
  // Copies handed out and not released (destroyed ones not counted).
  int inUse() const;

 private:
  eng::Ref<eng::GameObject> prototype_, parent_;
  std::vector<eng::Ref<eng::GameObject>> made_, idle_;
};

}  // namespace levelkit

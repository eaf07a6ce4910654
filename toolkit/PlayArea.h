#pragma once
// The white card a level is played on and the four markers on its edges. Levels and drag
// behaviours read the play area here, never through the home scene.
#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace eng {
class World;
}

class PlayArea : public eng::Component {
  QV_COMPONENT(PlayArea)
 public:
  eng::Ref<eng::GameObject> BoundTop, BoundBottom, BoundLeft, BoundRight;
  eng::Ref<eng::GameObject> PlayCard;

  // The local coordinates of the markers: x of the left and right ones, y of the top and bottom
  // ones, in the frame the level roots share (their parent's frame equals the area's).
  struct Bounds {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool Contains(eng::Vec2 p) const {
      return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
    }
  };
  // False when a marker is missing.
  bool LocalBounds(Bounds& out) const;
  // The same edges in world units.
  bool WorldBounds(eng::Rect& out) const;

  // The world's play area (the first one that woke); null without a main scene.
  static PlayArea* Current(eng::World& world);
  static PlayArea* Current();

  void Describe(eng::Fields& f) override;
  ~PlayArea() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  eng::World* slotWorld_ = nullptr;
};

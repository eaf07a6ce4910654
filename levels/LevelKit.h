#pragma once
// Pieces several of the first levels share: click binding, the tutorial hand of levels 1 to 3
// and the play-area bounds the drag levels compare with. Riddle families live in levels/kit/.
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/time/Timers.h"
#include "toolkit/PlayArea.h"

namespace eng {
class Button;
class Component;
class GameObject;
}  // namespace eng

namespace levelkit {

// Adds a click listener to the button (nothing when the button is missing).
void OnClick(eng::Button* button, std::function<void()> fn);
// The same for the button on an object.
void OnClick(eng::GameObject* go, std::function<void()> fn);

// Every 5 s, while the game is being played, points the tutorial hand at `target`. The first
// tick comes 5 s after the call; the timer ends with `owner`.
eng::Subscription StartTutorialHand(eng::GameObject* owner, eng::GameObject* target);
// The same for the object a component sits on.
eng::Subscription StartTutorialHand(eng::GameObject* owner, eng::Component* target);
constexpr float kTutorialPeriod = 5.0f;

// The local coordinates of the play area's four bound markers (PlayArea::LocalBounds): x of the
// left and right ones, y of the top and bottom ones. None without a main scene.
using PlayBounds = PlayArea::Bounds;
std::optional<PlayBounds> ReadPlayBounds();

// The local position and the rectangle size of an object.
struct LocalBox {
  eng::Vec2 pos;
  eng::Vec2 size;
};
LocalBox BoxOf(const eng::GameObject* go);

}  // namespace levelkit

#pragma once
// Reveals drawn in the scene: a picture filled in over time, or marks shown one by one, and the
// hint override that plays one instead of opening the hint panel (14, 23, 27, 66, 89, 90, 108,
// 118, 150, 188, ...).
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"

class BaseLevel;
namespace eng {
class GameObject;
class Image;
}  // namespace eng

namespace levelkit {

// Spends the hint as BaseLevel::UseHint does (marks the suggestion as taken and stops its
// timer) without opening the hint panel: the level shows its own reveal.
void SpendHintWithoutPanel(BaseLevel& level);

constexpr float kFillRevealSeconds = 0.5f;

// A level keeps one reveal as a member. While it runs, a further start is ignored (an OK or a
// hint during the 2 s reveal of level 27 does not start a second one), unless the call restarts
// it (a second tap on level 23's dot restarts the fill, and only the finished fill answers).
// Tweens and timers are bound to the revealed objects and the level object, so a reset ends them
// and `done` never runs.
class Reveal {
 public:
  enum class Again { Ignore, Restart };

  // Makes `image` a filled image, fills it from 0 to 1 in `seconds`, then runs `done`. False
  // when ignored or the image is missing.
  bool Fill(eng::Image* image, float seconds = kFillRevealSeconds, std::function<void()> done = {},
            Again again = Again::Ignore);
  // Shows `marks` one by one: the first at once, each next `step` seconds later, and runs
  // `done` `step` seconds after the last. Timers are bound to `owner`.
  bool ShowInTurn(eng::GameObject* owner, const std::vector<eng::Ref<eng::GameObject>>& marks,
                  float step, std::function<void()> done = {}, Again again = Again::Ignore);
  bool running() const { return state_->running; }

 private:
  struct State {
    bool running = false;
    int run = 0;  // which start the pending callbacks belong to
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace levelkit

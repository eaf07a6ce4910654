#pragma once
// Pieces several of the first levels share: click binding, the tutorial hand of levels 1 to 3,
// the typed-number check of levels 4 and 13, and the play-area bounds the drag levels compare
// with.
#include <functional>
#include <optional>
#include <string_view>

#include "core/BaseLevel.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/time/Timers.h"
#include "toolkit/PlayArea.h"

namespace eng {
class Button;
class Component;
class Fields;
class GameObject;
class InputField;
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

// An integer as an ordinary integer parse reads it: white space around it, one leading sign,
// decimal digits only, within 32 bits. Anything else (empty, "8.0", a word, too large) is none.
std::optional<int> ParseWholeNumber(std::string_view text);
// The field's text parses so and equals `expected` (a missing field holds nothing).
bool TypedNumberIs(const eng::InputField* field, int expected);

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

// The typed-number riddle (levels 4, 13, 87, ...): OK checks the field against resultAnswer.
// The field keeps what was typed after a wrong answer, so the player can edit it.
class TypedNumberLevel : public BaseLevel {
 public:
  eng::Ref<eng::Button> btOK;
  eng::Ref<eng::InputField> inputField;
  int resultAnswer = 0;

  void Describe(eng::Fields& f) override;

 protected:
  explicit TypedNumberLevel(int answer) : resultAnswer(answer), answer_(answer) {}
  void Start() override;

 private:
  void CheckAnswer();
  int answer_;
};

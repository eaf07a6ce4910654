// Input commands: fingers, keys and the accelerometer, fed through the game's own event path.
#include <algorithm>
#include <cmath>

#include "app/GameApp.h"
#include "app/play/ObjectFinder.h"
#include "app/play/PlaySession.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace app::play {

namespace {
// Divided by the frame time in MoveTo, this gives the number of pointer moves fed to the game.
constexpr float kMoveSeconds = 0.3f;  // a drag or a held finger's move

}  // namespace

// Built anew for each lookup, so a popup opened by the previous command is already among the
// scopes. Before launch the list is empty and the world is not touched.
std::vector<eng::GameObject*> PlaySession::Scopes() {
  if (!app_->launched()) return {};
  return ScriptScopes(*app_->world());
}

// Resolves word i to an active object. On failure the message is already set, so callers just
// return on null.
eng::GameObject* PlaySession::Target(Args& a, size_t i) {
  if (i >= a.size()) {
    Fail("expected an object NAME, found nothing");
    return nullptr;
  }
  eng::GameObject* g = FindScriptObject(Scopes(), a.word(i));
  if (!g) Fail("expected an active object '" + a.word(i) + "', found none");
  return g;
}

eng::Vec2 PlaySession::CanvasPointOf(eng::GameObject* g) {
  return ScriptPointOf(*app_->world(), g);
}

eng::Vec2 PlaySession::ToScreen(eng::Vec2 canvas) {
  return app_->world()->Get<eng::Input>().CanvasToScreen(canvas);
}

eng::InputFeed& PlaySession::Feed() { return app_->world()->Get<eng::Input>().feed(); }

// For commands that put a finger down and lift it themselves. A finger in fingers_ is one the
// script still holds, and pressing it again would overwrite its recorded position.
bool PlaySession::FingerFree(int finger, const char* command) {
  if (!fingers_.count(finger)) return true;
  Fail("finger " + std::to_string(finger) + " is held down; `release` it before `" + command + "`");
  return false;
}

// Records the position in canvas units, which MoveTo starts from and Up lifts at, and turns it
// into screen units only for the feed. The frame lets the game handle the press before the next
// event arrives.
void PlaySession::Down(int finger, eng::Vec2 canvas) {
  fingers_[finger] = canvas;
  Feed().PointerDown(finger, ToScreen(canvas));
  Frame();
}

void PlaySession::MoveTo(int finger, eng::Vec2 canvas, float seconds) {
  eng::Vec2 from = fingers_[finger];
  // Even a move of 0 seconds takes one step, so the pointer still reaches its goal.
  int steps = std::max(1, int(std::lround(seconds / kFrame)));
  // A frame can end the game, so the loop tests for that before it touches the feed again.
  for (int k = 1; k <= steps && app_->launched(); ++k) {
    // Each point is worked out from the start rather than added to the last one, so rounding does
    // not pile up. From x 100 to 400, the halfway step gives 250 and the last step, with a factor
    // of exactly 1, gives 400.
    eng::Vec2 p = from + (canvas - from) * (float(k) / float(steps));
    Feed().PointerMove(finger, ToScreen(p));
    Frame();
  }
  fingers_[finger] = canvas;
}

void PlaySession::Up(int finger) {
  // A finger that isn't down is ignored here without a failure; Release checks first so that a
  // script hears of it.
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  Feed().PointerUp(finger, ToScreen(it->second));
  fingers_.erase(it);
  Frame();
}

void PlaySession::Tap(Args& a) {
  eng::GameObject* g = Target(a, 1);
  if (!g || !FingerFree(0, "tap")) return;
  // The point is taken once. If the object moves during the press frame, the finger still lifts
  // where it went down.
  Down(0, CanvasPointOf(g));
  Up(0);
}

void PlaySession::TapAt(Args& a) {
  auto x = a.Number(1, "X"), y = a.Number(2, "Y");
  if (!x || !y || !FingerFree(0, "tap-at")) return;
  Down(0, {float(*x), float(*y)});
  Up(0);
}

void PlaySession::Drag(Args& a) {
  const std::string& how = a.word(2);
  // The word count admits 4 or 5 words for either form, so the rest is sorted out here: `to` takes
  // a name or two numbers, while `by` needs two numbers and is refused with one word.
  if (how != "to" && how != "by") return FailUsage("'" + how + "'");
  if (how == "by" && a.size() == 4) return FailUsage("'by " + a.word(3) + "'");
  eng::GameObject* g = Target(a, 1);
  if (!g) return;
  eng::Vec2 start = CanvasPointOf(g), end;
  if (a.size() == 4) {
    eng::GameObject* t = Target(a, 3);
    if (!t) return;
    end = CanvasPointOf(t);
  } else {
    auto x = a.Number(3, how == "to" ? "X" : "DX");
    auto y = a.Number(4, how == "to" ? "Y" : "DY");
    if (!x || !y) return;
    end = eng::Vec2{float(*x), float(*y)};
    // The offset counts from the object's centre: a start of (100, 200) dragged by 50 -20 ends at
    // (150, 180).
    if (how == "by") end = start + end;
  }
  // Both ends are settled before the finger goes down, so a bad name or number leaves no finger
  // held, and a target that moves during the drag is not followed.
  if (!FingerFree(0, "drag")) return;
  Down(0, start);
  MoveTo(0, end, kMoveSeconds);
  Up(0);
}

// Leaves the finger down for later move-to and release commands. The finger is read before the
// object, so a bad finger stops the lookup.
void PlaySession::Press(Args& a) {
  auto k = a.Finger(2);
  eng::GameObject* g = k ? Target(a, 1) : nullptr;
  if (!g) return;
  if (fingers_.count(*k)) return Fail("finger " + std::to_string(*k) + " is already down");
  Down(*k, CanvasPointOf(g));
}

void PlaySession::PressAt(Args& a) {
  auto x = a.Number(1, "X"), y = a.Number(2, "Y");
  auto k = a.Finger(3);
  if (!x || !y || !k) return;
  if (fingers_.count(*k)) return Fail("finger " + std::to_string(*k) + " is already down");
  Down(*k, {float(*x), float(*y)});
}

// The opposite of FingerFree: MoveTo would otherwise create an entry at a default position for a
// finger that was never pressed.
bool PlaySession::FingerHeld(int finger) {
  if (fingers_.count(finger)) return true;
  Fail("expected finger " + std::to_string(finger) + " to be held down (`press` first)");
  return false;
}

void PlaySession::MoveToObject(Args& a) {
  auto k = a.Finger(2);
  eng::GameObject* g = k ? Target(a, 1) : nullptr;
  if (g && FingerHeld(*k)) MoveTo(*k, CanvasPointOf(g), kMoveSeconds);
}

void PlaySession::MoveToAt(Args& a) {
  auto x = a.Number(1, "X"), y = a.Number(2, "Y");
  auto k = a.Finger(3);
  if (x && y && k && FingerHeld(*k)) MoveTo(*k, {float(*x), float(*y)}, kMoveSeconds);
}

void PlaySession::Release(Args& a) {
  auto k = a.Finger(1);
  if (!k) return;
  if (!fingers_.count(*k))
    return Fail("expected finger " + std::to_string(*k) + " to be held down, found it up");
  Up(*k);
}

void PlaySession::Pinch(Args& a) {
  auto f = a.Number(2, "FACTOR");
  eng::GameObject* g = f ? Target(a, 1) : nullptr;
  if (!g) return;
  // With a factor of 0 or less the two fingers would meet or cross over.
  if (*f <= 0) return Fail("expected a FACTOR above 0, found " + a.word(2));
  // Two fingers not in use, either side of the centre.
  int ids[2], n = 0;
  // Counts down from 9, so finger 0, which tap and drag use, is among the last to be taken.
  for (int id = 9; id >= 0 && n < 2; --id)
    if (!fingers_.count(id)) ids[n++] = id;
  if (n < 2) return Fail("expected two free fingers for the pinch");
  eng::Vec2 c = CanvasPointOf(g);
  const float d = 60;
  // Sets both fingers level with the centre, one to each side, so the gap between them is twice
  // the spread.
  auto place = [&](float spread) {
    fingers_[ids[0]] = c - eng::Vec2{spread, 0};
    fingers_[ids[1]] = c + eng::Vec2{spread, 0};
  };
  place(d);
  // Both presses are fed before the frame runs, so the game meets two fingers at once and not a
  // single-finger press first.
  Feed().PointerDown(ids[0], ToScreen(fingers_[ids[0]]));
  Feed().PointerDown(ids[1], ToScreen(fingers_[ids[1]]));
  Frame();
  const int steps = 30;  // 0.5 s
  for (int s = 1; s <= steps && app_->launched(); ++s) {
    // The spread goes evenly from 60 to 60 times the factor. With factor 2 it is 90 at step 15 and
    // 120 at step 30; with 0.5 it ends at 30.
    place(d * (1 + (float(*f) - 1) * float(s) / steps));
    Feed().PointerMove(ids[0], ToScreen(fingers_[ids[0]]));
    Feed().PointerMove(ids[1], ToScreen(fingers_[ids[1]]));
    Frame();
  }
  if (!app_->launched()) return;
  Feed().PointerUp(ids[0], ToScreen(fingers_[ids[0]]));
  Feed().PointerUp(ids[1], ToScreen(fingers_[ids[1]]));
  fingers_.erase(ids[0]);
  fingers_.erase(ids[1]);
  Frame();
}

void PlaySession::Type(Args& a) {
  eng::GameObject* g = Target(a, 1);
  if (!g) return;
  auto* field = g->GetComponent<eng::InputField>();
  if (!field) field = g->GetComponentInChildren<eng::InputField>();
  if (!field) return Fail("expected an input field on '" + a.word(1) + "', found none");
  if (!FingerFree(0, "type")) return;
  // Focus it as a finger would, then type over what it holds and leave it as a press elsewhere
  // does: the answer is then given by the script's next step (OK, or `key Return`, which
  // submits). The tap may tear the level down (a reset), so the field is held weakly.
  eng::Ref<eng::InputField> held(field);
  Down(0, CanvasPointOf(field->gameObject()));
  Up(0);
  // The field may be gone already or only marked for destruction, and typing into either would be
  // lost.
  if (!held || held->gameObject()->pendingDestroy())
    return Fail("the input field '" + a.word(1) + "' went away when it was tapped");
  field = held.get();
  if (!field->isFocused()) field->ActivateInputField();
  Frame();
  if (!held) return Fail("the input field '" + a.word(1) + "' went away before typing");
  size_t chars = 0;
  // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). An accented
  // letter stored in two bytes thus gets one backspace.
  for (unsigned char ch : field->text) chars += (ch & 0xC0) != 0x80;
  if (chars > 0) {
    Feed().Text(std::string(chars, '\b'));
    Frame();
  }
  // An empty TEXT only clears the field.
  if (!a.word(2).empty()) {
    Feed().Text(a.word(2));
    Frame();
  }
  if (!held) return;
  // Clears the selection only if this field still holds it, so a selection the game has since
  // moved elsewhere is left alone.
  if (auto* es = eng::EventSystem::current();
      es && es->currentSelectedGameObject() == held->gameObject())
    es->SetSelectedGameObject(nullptr);  // deselecting ends the edit
  held->DeactivateInputField();
  Frame();
}

void PlaySession::Key(Args& a) {
  std::string phase = "both";
  if (a.size() == 3) {
    auto w = a.OneOf(2, {"down", "up"});
    if (!w) return;
    phase = *w;
  }
  if (!KnownKeyName(a.word(1)))
    return Fail("expected a key name (Escape, Space, A, Left, ...), found '" + a.word(1) + "'");
  // Without a phase, the press and the release each get a frame of their own. With `down` the key
  // is not released until a later `up`.
  if (phase != "up") {
    Feed().KeyDown(a.word(1));
    Frame();
  }
  if (phase != "down") {
    Feed().KeyUp(a.word(1));
    Frame();
  }
}

void PlaySession::Accel(Args& a) {
  auto x = a.Number(1, "X"), y = a.Number(2, "Y"), z = a.Number(3, "Z");
  if (!x || !y || !z) return;
  Feed().SetAcceleration({float(*x), float(*y), float(*z)});
  Frame();
}

void PlaySession::Shake(Args&) {
  // Half a second of hard jolts along x (|a|^2 about 13), then rest.
  for (int i = 0; i < 30 && app_->launched(); ++i) {
    // The sign flips every three frames: frames 0 to 2 push to +3.5, 3 to 5 to -3.5, which makes
    // five full swings in 30 frames.
    float s = (i / 3) % 2 ? -3.5f : 3.5f;
    Feed().SetAcceleration({s, -1, 0});
    Frame();
  }
  if (!app_->launched()) return;
  Feed().SetAcceleration({0, -1, 0});
  Frame();
}

}  // namespace app::play

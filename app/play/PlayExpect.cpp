// Checks: each `expect` form compares one thing the game holds with what the script says.
#include <algorithm>

#include "app/GameApp.h"
#include "app/play/ObjectFinder.h"
#include "app/play/PlaySession.h"
#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/BackObj.h"
#include "shell/BaseBox.h"

namespace app::play {

// The forms by their second word, in the order the unknown-form message lists them.
std::span<const PlaySession::Command> PlaySession::ExpectForms() {
  using S = PlaySession;
  using W = When;
  // The two counts are the least and most words on the line, with `expect` and the form's name
  // included: `expect level 3` is 3 words. PlaySession::Run checks them and the launch state
  // before a handler runs, so the handlers below read a.word(2) or a.word(3) without testing the
  // size. A handler that reads one word more needs its minimum raised to match.
  static const Command kForms[] = {
      {"state", W::Launched, 3, 3, "expect state NONE|PLAYING|END_LEVEL", &S::ExpectState},
      {"level", W::Launched, 3, 3, "expect level N", &S::ExpectLevel},
      {"completed", W::Launched, 2, 2, "expect completed", &S::ExpectCompleted},
      {"not-completed", W::Launched, 2, 2, "expect not-completed", &S::ExpectNotCompleted},
      {"passed", W::Launched, 4, 4, "expect passed N true|false", &S::ExpectPassed},
      {"unlocked", W::Launched, 3, 3, "expect unlocked N", &S::ExpectUnlocked},
      {"hints", W::Launched, 3, 3, "expect hints N", &S::ExpectHints},
      {"wrong", W::Launched, 3, 3, "expect wrong N", &S::ExpectWrong},
      // The store is open before launch too.
      {"pref", W::Any, 4, 4, "expect pref KEY VALUE", &S::ExpectPref},
      {"popup", W::Launched, 4, 4, "expect popup NAME open|closed", &S::ExpectPopup},
      {"active", W::Launched, 4, 4, "expect active NAME true|false", &S::ExpectActive},
      {"text", W::Launched, 4, 4, "expect text NAME TEXT", &S::ExpectText},
      {"event", W::Launched, 3, 64, "expect event NAME [PARAM=VALUE ...]", &S::ExpectEvent},
      {"no-event", W::Launched, 3, 3, "expect no-event NAME", &S::ExpectNoEvent},
      {"log", W::Launched, 3, 3, "expect log TEXT", &S::ExpectLog},
      {"language", W::Launched, 3, 3, "expect language NAME", &S::ExpectLanguage},
      {"device-volume", W::Launched, 3, 3, "expect device-volume N", &S::ExpectDeviceVolume},
  };
  // The table is static, so the span, and a row pointer taken from it, stay good after the return.
  return kForms;
}

// Reports the failure itself when there is no level, so a caller tests the pointer and returns
// without a message of its own.
BaseLevel* PlaySession::CurrentLevel() {
  GameController* gc = GameController::Instance();
  BaseLevel* level = gc ? gc->currentLevel.get() : nullptr;
  if (!level) Fail("expected a current level, found none");
  return level;
}

// `expect WHAT N` against the number the game holds.
void PlaySession::ExpectNumber(Args& a, int found) {
  // The number must be word 2 and the form's name word 1, since the message is built from both. A
  // word that is no number leaves n empty and nothing is compared; Execute raises the error held
  // in Args once the handler returns.
  auto n = a.Int(2, "N");
  if (n && *n != found)
    Fail("expected " + a.word(1) + " " + std::to_string(*n) + ", found " + std::to_string(found));
}

void PlaySession::ExpectState(Args& a) {
  // An unlisted word leaves want empty, and the parse error is then the one reported.
  auto want = a.OneOf(2, {"NONE", "PLAYING", "END_LEVEL"});
  if (!want) return;
  GameController* gc = GameController::Instance();
  if (!gc) return Fail("expected state " + *want + ", found no game controller");
  const char* names[] = {"NONE", "PLAYING", "END_LEVEL"};
  // The state's integer value picks the name, so the array must keep the enum's order. The clamp
  // keeps the index inside the three names: a value of 5 would be reported as END_LEVEL.
  std::string found = names[std::clamp(int(gc->stateGame), 0, 2)];
  if (found != *want) Fail("expected state " + *want + ", found " + found);
}

void PlaySession::ExpectLevel(Args& a) {
  if (BaseLevel* level = CurrentLevel()) ExpectNumber(a, level->ID);
}

void PlaySession::ExpectWrong(Args& a) {
  if (BaseLevel* level = CurrentLevel()) ExpectNumber(a, level->wrongAmount);
}

// Serves both forms, with want telling which is meant. Without a current level either form fails,
// so `expect not-completed` also demands that a level is there.
void PlaySession::ExpectCompletion(bool want) {
  BaseLevel* level = CurrentLevel();
  if (level && level->completed() != want)
    Fail("expected level " + std::to_string(level->ID) +
         (want ? " to have posted its completion, found it has not"
               : " not to have completed, found it has"));
}

void PlaySession::ExpectCompleted(Args&) { ExpectCompletion(true); }

void PlaySession::ExpectNotCompleted(Args&) { ExpectCompletion(false); }

void PlaySession::ExpectPassed(Args& a) {
  auto n = a.Int(2, "N");
  // The flag is read only after a good level number, so the first bad word on the line is the one
  // reported.
  auto want = n ? a.Bool(3) : std::nullopt;
  if (!want) return;
  bool found = DataManager::GetLevelPassed(*n);
  if (found != *want)
    Fail("expected passed " + a.word(2) + " " + a.word(3) + ", found " +
         (found ? "true" : "false"));
}

void PlaySession::ExpectUnlocked(Args& a) {
  // Compares the highest unlocked level for equality, not as a lower bound: with level 6 unlocked,
  // `expect unlocked 5` fails.
  ExpectNumber(a, DataManager::GetHighestLevelUnlocked());
}

void PlaySession::ExpectHints(Args& a) { ExpectNumber(a, DataManager::Hint()); }

void PlaySession::ExpectPref(Args& a) {
  const std::string &key = a.word(2), &want = a.word(3);
  // A missing key gets its own failure, so it can't be mistaken for a key that holds an empty
  // text.
  if (!app_->store().HasKey(key))
    return Fail("expected pref " + key + " = " + want + ", found no such key");
  std::string found = app_->store().GetAsText(key);
  // Values are compared as text, character by character, so a script must write a number just as
  // the store prints it: 1 and 1.0 differ.
  if (found != want) Fail("expected pref " + key + " = " + want + ", found " + found);
}

void PlaySession::ExpectPopup(Args& a) {
  auto want = a.OneOf(3, {"open", "closed"});
  if (!want) return;
  // A popup's root bears its class name; pooled popups stay in the scene when closed.
  bool open = false, exists = false;
  // Visits the whole tree under each root with a stack of its own, going below inactive objects
  // too, because a closed popup may still be there. When several popups share the name, one open
  // copy is enough to count as open.
  for (eng::GameObject* r : app_->world()->roots()) {
    std::vector<eng::GameObject*> stack{r};
    while (!stack.empty()) {
      eng::GameObject* g = stack.back();
      stack.pop_back();
      // The name alone is not enough: an ordinary object that happens to share it is passed over
      // unless it carries one of the two popup components.
      if (g->name() == a.word(2) && (g->GetComponent<BackObj>() || g->GetComponent<BaseBox>())) {
        exists = true;
        open = open || g->activeInHierarchy();
      }
      for (eng::GameObject* c : g->children()) stack.push_back(c);
    }
  }
  // A popup that was never created counts as closed, so `closed` also passes for a name that
  // matches nothing. The exists flag only refines the message when `open` was wanted.
  if ((*want == "open") != open)
    Fail("expected popup " + a.word(2) + " " + *want + ", found it " +
         (open     ? "open"
          : exists ? "closed"
                   : "never opened"));
}

void PlaySession::ExpectActive(Args& a) {
  auto want = a.Bool(3);
  if (!want) return;
  eng::GameObject* on = FindScriptObject(Scopes(), a.word(2));
  // The wider search runs only when no active object matched, and tells an object that is switched
  // off from one that isn't there. The second case fails even when the script expects false.
  eng::GameObject* any = on ? on : FindScriptObject(Scopes(), a.word(2), true);
  if (!any) return Fail("expected an object '" + a.word(2) + "', found none");
  if (bool(on) != *want)
    Fail("expected '" + a.word(2) + "' to be " + (*want ? "active" : "inactive") + ", found it " +
         (on ? "active" : "inactive"));
}

void PlaySession::ExpectText(Args& a) {
  // Only an active object is found here, and Target has already reported the failure when it
  // returns null.
  eng::GameObject* g = Target(a, 2);
  if (!g) return;
  // The object's own input field or label first, then one below it.
  std::string shown;
  // The first of the four that exists decides, even when its text is empty; the search does not go
  // on to a later one for a better match.
  if (auto* field = g->GetComponent<eng::InputField>())
    shown = field->text;
  else if (auto* t = g->GetComponent<eng::Text>())
    shown = t->text;
  else if (auto* f2 = g->GetComponentInChildren<eng::InputField>())
    shown = f2->text;
  else if (auto* t2 = g->GetComponentInChildren<eng::Text>())
    shown = t2->text;
  else
    return Fail("expected a label on '" + a.word(2) + "', found none");
  if (shown != a.word(3))
    Fail("expected '" + a.word(2) + "' to show \"" + a.word(3) + "\", found \"" + shown + "\"");
}

void PlaySession::ExpectEvent(Args& a) {
  std::vector<std::pair<std::string, std::string>> params;
  for (size_t i = 3; i < a.size(); ++i) {
    // Splits at the first equals sign, so `a=b=c` is parameter a with the value b=c, and `a=`
    // gives an empty value. A word without the sign, or starting with it, is refused.
    size_t eq = a.word(i).find('=');
    if (eq == std::string::npos || eq == 0)
      return Fail("expected PARAM=VALUE, found '" + a.word(i) + "'");
    params.emplace_back(a.word(i).substr(0, eq), a.word(i).substr(eq + 1));
  }
  const auto* analytics = platform()->scriptedAnalytics();
  if (analytics->HasEvent(a.word(2), params)) return;
  // Gathers the events that share the name, so the message shows which parameters they did carry.
  std::string seen;
  for (const auto& e : analytics->events)
    if (e.name == a.word(2)) seen += (seen.empty() ? "" : ", ") + e.ToString();
  Fail("expected event " + a.word(2) + " with the given parameters, found " +
       (seen.empty() ? "none of that name" : seen));
}

void PlaySession::ExpectNoEvent(Args& a) {
  // Only the name is given, so a single event of that name fails the check whatever its parameters
  // are.
  int n = platform()->scriptedAnalytics()->CountEvents(a.word(2));
  if (n > 0) Fail("expected no event " + a.word(2) + ", found " + std::to_string(n));
}

void PlaySession::ExpectLog(Args& a) {
  // Looks for the text anywhere within a line, with case mattering. StartGame empties log_, so
  // lines from before a relaunch no longer count.
  for (const auto& l : log_)
    if (l.find(a.word(2)) != std::string::npos) return;
  Fail("expected a log line containing \"" + a.word(2) + "\", found none in " +
       std::to_string(log_.size()) + " lines");
}

void PlaySession::ExpectLanguage(Args& a) {
  std::string lang = app_->world()->Get<eng::Localization>().language();
  if (lang != a.word(2)) Fail("expected language " + a.word(2) + ", found " + lang);
}

void PlaySession::ExpectDeviceVolume(Args& a) {
  eng::Platform* p = platform();
  // platform() is null while no game runs, hence the test before the volume is asked for.
  eng::StandInVolume* v = p ? p->standInVolume() : nullptr;
  if (!v) return Fail("expected the play platform's music volume, found none");
  ExpectNumber(a, v->Volume());
}

}  // namespace app::play

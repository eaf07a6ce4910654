/*
 * Small helpers that level scripts call while setting themselves up or reading the screen. Each
 * overload resolves its object or component and passes the result on, null included, so the null
 * check sits in one place.
 */
#include "levels/LevelKit.h"

#include "core/GameController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "toolkit/PlayArea.h"

namespace levelkit {

void OnClick(eng::Button* button, std::function<void()> fn) {
  if (button) button->onClick.AddListener(std::move(fn));
}

void OnClick(eng::GameObject* go, std::function<void()> fn) {
  OnClick(go ? go->GetComponent<eng::Button>() : nullptr, std::move(fn));
}

eng::Subscription StartTutorialHand(eng::GameObject* owner, eng::GameObject* targetObject) {
  eng::Ref<eng::GameObject> target(targetObject);
  return eng::Timer::Interval(owner, kTutorialPeriod, [target] {
    GameController* gc = GameController::Instance();
    // A missing target or a game that isn't PLAYING only skips this tick; the timer keeps running
    // and tries again 5 s later.
    if (!gc || gc->stateGame != StateGame::PLAYING || !target) return;
    gc->ShowTutorial(target.get());
  });
}

eng::Subscription StartTutorialHand(eng::GameObject* owner, eng::Component* target) {
  return StartTutorialHand(owner, target ? target->gameObject() : nullptr);
}

std::optional<PlayBounds> ReadPlayBounds() {
  PlayArea* area = PlayArea::Current();
  PlayBounds b;
  // `b` is returned only after LocalBounds reports success.
  if (!area || !area->LocalBounds(b)) return std::nullopt;
  return b;
}

LocalBox BoxOf(const eng::GameObject* go) {
  if (!go) return {};
  return {go->transform().localPosition().xy(), go->transform().sizeDelta()};
}

}  // namespace levelkit

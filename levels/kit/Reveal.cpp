/*
 * Plays timed reveals, either a fill tween or a chain of timers, and reports the end through a
 * callback. Each start takes a new run number in a shared state, and pending callbacks compare
 * theirs with it, so those of a replaced run do nothing. They hold the state weakly, so they also
 * do nothing once the reveal is gone.
 */
#include "levels/kit/Reveal.h"

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace levelkit {

void SpendHintWithoutPanel(BaseLevel& level) {
  if (DataManager::SuggestedHint()) return;
  DataManager::SetSuggestedHint(true);
  level.DisposeHand();
}

bool Reveal::Fill(eng::Image* image, float seconds, std::function<void()> done, Again again) {
  if (!image || (running() && again == Again::Ignore)) return false;
  eng::GameObject* go = image->gameObject();
  // Must precede setting the running flag: the old tween's kill callback still matches the current
  // run number here and would clear it.
  eng::Tweens::KillTweensOf(go);
  image->type = eng::Image::Filled;
  image->SetFillAmount(0);
  state_->running = true;
  const int run = ++state_->run;
  std::weak_ptr<State> weak = state_;
  eng::Ref<eng::Image> ref(image);
  eng::Tweens::Fill(
      go, [ref] { return ref ? ref->fillAmount : 1.0f; },
      [ref](float v) {
        if (ref) ref->SetFillAmount(v);
      },
      1, seconds)
      .OnComplete([weak, run, done = std::move(done)] {
        auto s = weak.lock();
        if (!s || s->run != run) return;
        // Cleared before the callback, so that it can start another reveal.
        s->running = false;
        if (done) done();
      })
      .OnKill([weak, run] {
        if (auto s = weak.lock(); s && s->run == run) s->running = false;
      });
  return true;
}

bool Reveal::ShowInTurn(eng::GameObject* owner, const std::vector<eng::Ref<eng::GameObject>>& marks,
                        float step, std::function<void()> done, Again again) {
  if (!owner || (running() && again == Again::Ignore)) return false;
  state_->running = true;
  const int run = ++state_->run;
  std::weak_ptr<State> weak = state_;
  auto current = [weak, run] {
    auto s = weak.lock();
    return s && s->run == run;
  };
  for (size_t i = 0; i < marks.size(); ++i) {
    eng::Ref<eng::GameObject> mark = marks[i];
    auto show = [mark, current] {
      if (current() && mark) mark->SetActive(true);
    };
    if (i == 0)
      show();
    else
      eng::Timer::Once(owner, step * static_cast<float>(i), show);
  }
  // Three marks with a step of 0.5 appear at 0, 0.5 and 1.0 s, and the callback runs at 1.5 s.
  eng::Timer::Once(owner, step * static_cast<float>(marks.size()),
                   [weak, current, done = std::move(done)] {
                     if (!current()) return;
                     weak.lock()->running = false;
                     if (done) done();
                   });
  return true;
}

}  // namespace levelkit

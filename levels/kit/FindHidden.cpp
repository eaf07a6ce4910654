#include "levels/kit/FindHidden.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace levelkit {

void FindHiddenLevel::Describe(eng::Fields& f) {
  BaseLevel::Describe(f);
  f.Field("imgHint", imgHint);
}

void FindHiddenLevel::Start() {
  BaseLevel::Start();
  if (eng::Image* ring = imgHint.get()) {
    ring->type = eng::Image::Filled;
    ring->SetFillAmount(0);
  }
}

void FindHiddenLevel::CheckRightAnswer() {
  if (found_) return;
  found_ = true;
  eng::Image* ring = imgHint.get();
  // A ring that a hint already (or partly) drew needs no second showing.
  if (!ring || ring->fillAmount > 0) {
    RightAnswer();
    return;
  }
  reveal_.Fill(
      ring, kFindHiddenFillSeconds, [this] { RightAnswer(); }, Reveal::Again::Restart);
}

void FindHiddenLevel::UseHint() {
  SpendHintWithoutPanel(*this);
  // Once found, the ring is filling towards the answer: restarting it would drop that answer.
  if (found_) return;
  if (eng::Image* ring = imgHint.get()) {
    ring->SetFillAmount(0);
    reveal_.Fill(ring, kFindHiddenFillSeconds, {}, Reveal::Again::Restart);
  }
}

void FindHiddenTap::Describe(eng::Fields& f) { f.Field("level_Current", level_Current); }

void FindHiddenTap::OnPointerClick(eng::PointerEventData&) {
  if (FindHiddenLevel* level = level_Current.get()) level->CheckRightAnswer();
}

}  // namespace levelkit

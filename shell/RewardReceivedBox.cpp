/*
 * Shows how many hints were received, with a short celebration. Each call hides the rows in the
 * content pool, takes one back or builds a new one, fills in the icon, amount and message, and
 * animates the result. Rows are kept for reuse, and an inactive object is what marks a row as
 * free.
 */
#include "shell/RewardReceivedBox.h"

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

QV_REGISTER_COMPONENT(RewardElement);
QV_REGISTER_COMPONENT(RewardReceivedBox);

namespace {
constexpr const char* kTemplate = "UI/RewardReceivedBox";
}

void RewardElement::Describe(eng::Fields& f) {
  f.Field("iconReward_Img", iconReward_Img);
  f.Field("valueReward_Txt", valueReward_Txt);
}

void RewardReceivedBox::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("contentPool", contentPool);
  f.Field("rewardTemplate", rewardTemplate);
  f.Field("messageTxt", messageTxt);
  f.Field("celebration", celebration);
}

RewardReceivedBox* RewardReceivedBox::Setup() {
  return SetupPooledBox<RewardReceivedBox>(kTemplate);
}

void RewardReceivedBox::OnStart() { SmallBoxOnStart(); }

void RewardReceivedBox::ActionDoOff() { ShrinkMainPanel(); }

void RewardReceivedBox::ShowByWatchVideo(int value) {
  eng::GameObject* pool = contentPool.get();
  if (!pool) return;
  // Hiding the old rows also frees them, so this must come before TakeRow; otherwise earlier
  // rewards would stay on show and the pool would grow.
  for (eng::GameObject* ch : pool->children()) ch->SetActive(false);
  RewardElement* row = TakeRow();
  if (!row) return;
  if (eng::Image* i = row->iconReward_Img.get()) i->SetSprite(HINT_SPRITE);
  if (eng::Text* t = row->valueReward_Txt.get()) t->SetText(std::to_string(value));
  if (eng::Text* m = messageTxt.get()) {
    auto& loc = world().Get<eng::Localization>();
    std::string s = loc.Get(value == 1 ? "s_received_hint" : "s_received_hints");
    // The 3 is the length of the placeholder. A text without it is shown unchanged, so the
    // singular form may leave the number out.
    if (size_t at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, std::to_string(value));
    m->SetText(s);
  }
  Celebrate(row);
}

RewardElement* RewardReceivedBox::TakeRow() {
  for (auto& r : rewardsPool)
    if (RewardElement* e = r.get(); e && !e->gameObject()->activeSelf()) {
      // Activating the row marks it as taken.
      e->gameObject()->SetActive(true);
      return e;
    }
  eng::GameObject* go = eng::Templates::Instantiate(world(), rewardTemplate, contentPool.get());
  RewardElement* e = go ? go->GetComponent<RewardElement>() : nullptr;
  if (!e) {
    eng::Debug::LogError("RewardReceivedBox: row template \"" + rewardTemplate +
                         "\" has no RewardElement on its root");
    // An instance without the component cannot serve as a row, so it is destroyed rather than left
    // in the content pool.
    if (go) world().Destroy(go);
    return nullptr;
  }
  rewardsPool.push_back(e);
  return e;
}

void RewardReceivedBox::Celebrate(RewardElement* row) {
  if (eng::Image* i = row->iconReward_Img.get()) {
    eng::GameObject* icon = i->gameObject();
    eng::Tweens::KillTweensOf(icon);
    // A punch stopped midway can leave the icon at an odd size, so a reused row is reset to full
    // scale first.
    icon->transform().SetLocalScale(1.f);
    eng::Tweens::PunchScale(icon, {0.35f, 0.35f, 0}, 0.6f, 6, 0.5f).SetDelay(0.3f).SetUpdate(true);
  }
  float delay = 0.15f;
  for (auto& ref : celebration) {
    eng::GameObject* fx = ref.get();
    if (!fx) continue;
    eng::Tweens::KillTweensOf(fx);
    // Starting from zero keeps the piece unseen until its delay has passed.
    fx->transform().SetLocalScale(0.f);
    eng::Tweens::Scale(fx, 1.f, 0.4f).SetEase(eng::Ease::OutBack).SetDelay(delay).SetUpdate(true);
    // Pieces pop in at 0.15, 0.23, 0.31 s and so on. Empty references are skipped before this
    // step, so they leave no gap in the rhythm.
    delay += 0.08f;
  }
}

/*
 * Pays out an accumulated reward once or doubled. Setup opens the pooled box, and Show must follow
 * to give it the amount and the completion action. Both claim paths close the box and end in
 * Grant, directly for ClaimNow and through the video's reward callback for ClaimVideo.
 */
#include "panels/RewardShowBox.h"

#include "core/Constants.h"
#include "engine/core/Log.h"
#include "panels/PanelLinks.h"
#include "services/AdsController.h"
#include "shell/BackObj.h"

QV_REGISTER_COMPONENT(RewardShowBox);

void RewardShowBox::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("valueRewardTxt", valueRewardTxt);
  f.Field("claimNowBtn", claimNowBtn);
  f.Field("claimVideoBtn", claimVideoBtn);
  f.Field("valueReward", valueReward);
  f.Method("ClaimNow", [this] { ClaimNow(); });
  f.Method("ClaimVideo", [this] { ClaimVideo(); });
}

eng::GameObject* RewardShowBox::instance() {
  RewardShowBox* box = panels::ExistingBox<RewardShowBox>();
  return box ? box->gameObject() : nullptr;
}

RewardShowBox* RewardShowBox::Setup() {
  RewardShowBox* box = panels::SetupBox<RewardShowBox>(PopupPaths::REWARD_SHOW_BOX, nullptr,
                                                       [](RewardShowBox* b) { b->Init(); });
  if (box) box->gameObject()->SetActive(true);
  return box;
}

void RewardShowBox::Init() {
  SetOnlyListener(claimNowBtn.get(), [this] { ClaimNow(); });
  SetOnlyListener(claimVideoBtn.get(), [this] { ClaimVideo(); });
}

// The box is reused, so both the amount and the action are replaced on each showing, even when
// claimDone is empty.
void RewardShowBox::Show(int value, std::function<void()> claimDone) {
  if (eng::Text* t = valueRewardTxt.get()) t->SetText(std::to_string(value));
  valueReward = value;
  actionClaimDone = std::move(claimDone);
}

void RewardShowBox::Grant() {
  panels::GrantHints(valueReward);
  // Copied first: the action may open this box again and hand it a new one.
  if (std::function<void()> done = actionClaimDone) done();
}

void RewardShowBox::ClaimNow() {
  // Closing comes first, so that the reward box and whatever the completion action opens come
  // after it.
  if (BackObj* back = backObj.get()) back->DoOff();
  Grant();
}

// The box is not closed here: after a skipped or unloaded video the plain claim is still on offer.
void RewardShowBox::ClaimVideo() { panels::ShowVideoFor(this, ActionWatchVideo::RewardAccumulate); }

void RewardShowBox::ActionReward() {
  if (BackObj* back = backObj.get()) back->DoOff();
  // Doubled in the field because Grant reads it from there: a shown 2 pays 4.
  valueReward *= 2;
  Grant();
}

void RewardShowBox::ActionSkip() { eng::Debug::Log("Skip video"); }

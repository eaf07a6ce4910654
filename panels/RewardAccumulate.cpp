/*
 * Reads and writes two preference keys, the bar's percentage and the size of the next payout.
 * ClaimReward only passes the stored payout to the box; emptying the bar and rolling a new value
 * are left to the caller.
 */
#include "panels/RewardAccumulate.h"

#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "engine/core/Random.h"
#include "engine/store/PreferenceStore.h"
#include "panels/RewardShowBox.h"

using Remote = StringHelper::ConfigRemote;

QV_REGISTER_COMPONENT(RewardAccumulate);

float RewardAccumulate::CurrentPercent() { return eng::PlayerPrefs::GetFloat(KEY_PERCENT, 0); }
void RewardAccumulate::SetCurrentPercent(float value) {
  eng::PlayerPrefs::SetFloat(KEY_PERCENT, value);
}
int RewardAccumulate::CurrentValueReward() { return eng::PlayerPrefs::GetInt(KEY_VALUE_REWARD, 2); }
void RewardAccumulate::SetCurrentValueReward(int value) {
  eng::PlayerPrefs::SetInt(KEY_VALUE_REWARD, value);
}

void RewardAccumulate::AddCurrentPercent() {
  const float now = CurrentPercent();
  // With steps of 10, a bar at 95 goes to 105 and then stays there.
  if (now >= 100) return;
  SetCurrentPercent(now + corelinks::RemoteFloat(Remote::PERCENT_ADD_REWARD_LEVEL, 10));
}

void RewardAccumulate::RandomRewardValue() {
  int v = corelinks::RemoteInt(Remote::NUM_REWARD_ACCUMULATE, 1);
  const int r = eng::Random::Current().RangeInt(0, 101);  // 0..100
  // With the default of 10, rolls 0 to 9 replace the remote amount with 2; rolls 10 to 100 keep
  // it.
  if (r < corelinks::RemoteInt(Remote::PERCENT_REWARD_3_ACCUMULATE, 10)) v = 2;
  SetCurrentValueReward(v);
}

void RewardAccumulate::ClaimReward(std::function<void()> actionClaimDone) {
  // Without a box, actionClaimDone is dropped and never runs.
  if (RewardShowBox* box = RewardShowBox::Setup())
    box->Show(CurrentValueReward(), std::move(actionClaimDone));
}

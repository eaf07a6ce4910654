#pragma once
// The accumulated win reward: a bar filled by each first clear of a level, and the hints a full
// bar grants. Its state lives only in the preference store, so the operations are static; the
// component marks the play scene's piece that the game controller refers to.
#include <functional>

#include "engine/scene/ComponentRegistry.h"

class RewardAccumulate : public eng::Component {
  QV_COMPONENT(RewardAccumulate)
 public:
  static constexpr const char* KEY_PERCENT = "percent_reward_accumulate";
  static constexpr const char* KEY_VALUE_REWARD = "Current_Value_RewardAccumulate";

  // Fill of the bar in percent; 100 or more is full. 0 when absent.
  static float CurrentPercent();
  static void SetCurrentPercent(float value);
  // Hints of the next claim, before doubling. 2 when absent.
  static int CurrentValueReward();
  static void SetCurrentValueReward(int value);

  // Adds the remote "percent_add_reward_level" unless the bar is already full; no upper clamp.
  static void AddCurrentPercent();
  // Rolls the next claim: 2 hints with a chance of "percent_reward_3_accumulate" in 101,
  // otherwise "num_reward_accumulate".
  static void RandomRewardValue();
  // Opens the claim box with the rolled value; actionClaimDone runs once the hints are granted.
  static void ClaimReward(std::function<void()> actionClaimDone);
};

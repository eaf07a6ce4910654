#pragma once
// The claim box of the accumulated reward: take the hints, or watch a video to double them.
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/BaseBox.h"

class RewardShowBox : public BaseBox {
  QV_COMPONENT(RewardShowBox)
 public:
  // The pooled box at the scene root, opened.
  static RewardShowBox* Setup();
  // The pooled box object, or null before the first Setup.
  static eng::GameObject* instance();

  eng::Ref<eng::Text> valueRewardTxt;
  eng::Ref<eng::Button> claimNowBtn;
  eng::Ref<eng::Button> claimVideoBtn;
  int valueReward = 0;
  std::function<void()> actionClaimDone;

  void Init();
  using BaseBox::Show;
  void Show(int value, std::function<void()> claimDone);
  void ClaimNow();
  void ClaimVideo();
  void ActionReward();
  void ActionNotLoad() {}
  void ActionSkip();

  void Describe(eng::Fields& f) override;

 private:
  void Grant();
};

#pragma once
// The lucky box: a gift of one hint after a level or from the in-level token. (The video offer
// with its random amount comes with the rewarded-video work.)
#include <functional>

#include "engine/ui/Button.h"
#include "shell/BaseBox.h"

class RewardLuckyBox : public BaseBox {
  QV_COMPONENT(RewardLuckyBox)
 public:
  enum class LuckyPosition { InGame = 0, EndGame = 1 };

  eng::Ref<eng::Button> btnClaim, btnWatchVideo;
  eng::Ref<eng::GameObject> hintRandomObj;
  LuckyPosition luckyPosition = LuckyPosition::EndGame;
  std::function<void()> actionClaim;

  // The world's box, opened.
  static RewardLuckyBox* Setup();

  // End of a level.
  void Show() override;
  // The first, free end-of-level box.
  void ShowClaim();
  // From the in-level token; actionClaim runs after a claim.
  void ShowRewardNotEndGame(std::function<void()> actionClaim);
  void OnClickClaim();

  void OnStart() override;
  void ActionDoOff() override { ShrinkMainPanel(); }
  void Describe(eng::Fields& f) override;

 private:
  void OfferClaim();
};

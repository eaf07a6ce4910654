#pragma once
// The lucky box: a gift of hints after a level or from the in-level token. It offers either a
// plain claim of one hint or a video that pays one to three, as drawn from its lucky data.
#include <functional>
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "shell/BaseBox.h"

struct ItemRewardLucky {
  bool isWatchVideo = false;  // a video offer (else a plain claim)
  int chance = 0;             // 0 to 99
  void Describe(eng::Fields& f) {
    f.Field("isWatchVideo", isWatchVideo);
    f.Field("chance", chance);
  }
};

struct RewardLuckyData {
  // Only the first two entries are used. By default four boxes in ten are a plain claim.
  std::vector<ItemRewardLucky> lsItem = {{false, 39}, {true, 99}};

  // The first entry with probability (chance + 1) in 100, else the second. A list shorter than
  // two is a content error: it is reported and a plain claim is offered.
  ItemRewardLucky GetItem() const;
};

class RewardLuckyBox : public BaseBox {
  QV_COMPONENT(RewardLuckyBox)
 public:
  enum class LuckyPosition { InGame = 0, EndGame = 1 };

  RewardLuckyData luckyData;
  eng::Ref<eng::Button> btnClaim, btnWatchVideo;
  eng::Ref<eng::GameObject> hintRandomObj;  // tells of the random amount
  LuckyPosition luckyPosition = LuckyPosition::EndGame;
  std::function<void()> actionClaim;

  // The world's box, opened.
  static RewardLuckyBox* Setup();

  // End of a level.
  void Show() override;
  // The first, free end-of-level box: one hint, no video.
  void ShowClaim();
  // From the in-level token; actionClaim runs after a claim.
  void ShowRewardNotEndGame(std::function<void()> actionClaim);
  void OnClickClaim();
  void OnClickWatchVideo();
  // The video was watched: 1 to 3 hints, 3 for the first one of a 24-hour period.
  void ActionReward();

  void OnStart() override;
  void ActionDoOff() override { ShrinkMainPanel(); }
  void Describe(eng::Fields& f) override;

 private:
  // Shows the button of a drawn offer.
  void Offer(bool video);
  void RunActionClaim();
};

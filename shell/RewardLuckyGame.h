#pragma once
// The in-level gift token: a few seconds after a level starts, if enough time has passed since
// the last one was claimed, it slides into the HUD; tapping it opens the lucky box.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/time/Timers.h"
#include "engine/ui/Button.h"

class RewardLuckyGame : public eng::Component {
  QV_COMPONENT(RewardLuckyGame)
 public:
  static constexpr const char* LAST_TIME_REWARDED = "last_time_claimed_lucky_reward";

  eng::Ref<eng::Button> rewardBtn;
  eng::Ref<eng::GameObject> rewardObj;  // the token
  eng::Ref<eng::GameObject> boxObj;     // optional
  eng::Ref<eng::GameObject> handObj;    // optional pointer nudging toward the token

  // At every level start: hide the token and decide whether it comes this time.
  void InitState();
  void ShowReward();
  void ClaimReward();
  void LeaveLevel();

  void Describe(eng::Fields& f) override;

 private:
  void RememberDesign();  // the token's designed place, before any slide moves it
  eng::Subscription pending_;
  eng::Vec2 designPos_;
  bool havePos_ = false;
};

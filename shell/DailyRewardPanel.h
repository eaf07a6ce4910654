#pragma once
// The seven-day login calendar: once per calendar day the player claims that day's hints.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/BaseBox.h"

enum class StateRewardItem { NOT_CLAIM = 0, CAN_CLAIM = 1, CLAIMED = 2 };

// One day of the calendar.
class DailyRewardItem : public eng::Component {
  QV_COMPONENT(DailyRewardItem)
 public:
  int ID = 0;  // day index, 0 to 6
  eng::Ref<eng::Text> txtName, txtValue;
  eng::Ref<eng::Image> imgBG;
  std::string sprCanClaim, sprNotClaim;
  eng::Ref<eng::GameObject> gojClaimed;   // optional
  eng::Ref<eng::GameObject> canClaimObj;  // optional
  StateRewardItem state = StateRewardItem::NOT_CLAIM;
  int valueItem = 0;
  std::string nameItem;

  void InitData(const std::string& name, int value, StateRewardItem s);
  void UpdateUI();
  // Today's claim, once: the hints, the stored day, the event, the reward box.
  void Claim();

  void Describe(eng::Fields& f) override;
};

class DailyRewardPanel : public BaseBox {
  QV_COMPONENT(DailyRewardPanel)
 public:
  std::vector<eng::Ref<DailyRewardItem>> lsDailyRewardItems;
  eng::Ref<eng::Button> claimNowBtn, claimVideoBtn, closeBtn;

  // The world's panel, opened.
  static DailyRewardPanel* Setup();

  void OnStart() override;
  void Describe(eng::Fields& f) override;

 private:
  void OnClaimed() { CloseCurrentBox(); }
  bool listening_ = false;
};

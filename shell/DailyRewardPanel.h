#pragma once
// The seven-day login calendar: once per calendar day the player claims that day's hints, or
// watches a video for twice as many.
#include <string>
#include <vector>

#include "engine/anim/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/BaseBox.h"

enum class StateRewardItem { NOT_CLAIM = 0, CAN_CLAIM = 1, CLAIMED = 2 };

// One reward cell: its caption, amount and state. A plain cell claims through its own button.
class RewardItem : public eng::Component {
  QV_COMPONENT(RewardItem)
 public:
  int ID = 0;                     // index of the cell in its panel
  eng::Ref<eng::Button> btClaim;  // optional
  eng::Ref<eng::Text> txtName, txtValue;
  eng::Ref<eng::Image> imgBG;
  std::string sprCanClaim, sprNotClaim;
  eng::Ref<eng::GameObject> gojClaimed;   // optional
  eng::Ref<eng::TweenAnimation> anim;     // optional highlight of a claimable cell
  eng::Ref<eng::GameObject> canClaimObj;  // optional
  StateRewardItem state = StateRewardItem::NOT_CLAIM;
  int valueItem = 0;
  std::string nameItem;

  // Start hook: a plain cell wires btClaim to Claim().
  virtual void OnStartItem();
  virtual void InitData(const std::string& _name, int _value, StateRewardItem _state);
  // The cell's hints, then CLAIMED.
  virtual void Claim();
  // multi times the cell's hints, then CLAIMED; returns the amount given.
  virtual int ClaimMulti(int multi);
  void UpdateUI();

  void Describe(eng::Fields& f) override;

 protected:
  void Start() override { OnStartItem(); }
  void Grant(int amount);
};

// A day of the calendar. Its claims are guarded: only a claimable cell on a day not yet claimed.
class DailyRewardItem : public RewardItem {
  QV_COMPONENT(DailyRewardItem)
 public:
  void OnStartItem() override {}  // the panel's buttons claim, not the cell
  void Claim() override;
  int ClaimMulti(int multi) override;

 private:
  bool CanClaim() const;
  void AfterClaim(int amount);
};

class DailyRewardPanel : public BaseBox {
  QV_COMPONENT(DailyRewardPanel)
 public:
  std::vector<eng::Ref<DailyRewardItem>> lsDailyRewardItems;
  eng::Ref<eng::Button> claimNowBtn, claimVideoBtn, closeBtn;
  eng::Ref<eng::GameObject> comeBackObj;  // optional: shown when nothing is claimable

  // The world's panel, opened.
  static DailyRewardPanel* Setup();

  void OnStart() override;
  void Describe(eng::Fields& f) override;

 private:
  void OnClaimed() { CloseCurrentBox(); }
  bool listening_ = false;
};

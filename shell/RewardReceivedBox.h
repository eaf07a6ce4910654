#pragma once
// Shows the hints just received (a rewarded video, a share, a daily reward, a lucky box), with a
// small celebration.
#include <string>
#include <vector>

#include "shell/BaseBox.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// One row of the box: an icon and an amount.
class RewardElement : public eng::Component {
  QV_COMPONENT(RewardElement)
 public:
  eng::Ref<eng::Image> iconReward_Img;
  eng::Ref<eng::Text> valueReward_Txt;
  void Describe(eng::Fields& f) override;
};

class RewardReceivedBox : public BaseBox {
  QV_COMPONENT(RewardReceivedBox)
 public:
  static constexpr const char* HINT_SPRITE = "emoji:💡";

  eng::Ref<eng::GameObject> contentPool;  // holds the rows
  std::string rewardTemplate = "UI/RewardElement";
  std::vector<eng::Ref<RewardElement>> rewardsPool;    // rows made so far
  eng::Ref<eng::Text> messageTxt;                      // optional "You received ..." line
  std::vector<eng::Ref<eng::GameObject>> celebration;  // decorations that pop in

  // The world's box, opened.
  static RewardReceivedBox* Setup();

  // Shows one row of `value` hints in place of what the box showed before.
  void ShowByWatchVideo(int value);

  void OnStart() override;
  void ActionDoOff() override;
  void Describe(eng::Fields& f) override;

 private:
  RewardElement* TakeRow();
  void Celebrate(RewardElement* row);
};

#pragma once
// The win panel: the level's tip, a cheering figure, the accumulated-reward bar, and the next
// level, a video for a hint and sharing.
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/BaseBox.h"

class CongratulationPanel : public BaseBox {
  QV_COMPONENT(CongratulationPanel)
 public:
  // The pooled panel under the home scene's popup parent, opened and showing `_tips`.
  static CongratulationPanel* Setup(const std::string& _tips);
  static CongratulationPanel* instance();

  eng::Ref<eng::Text> txtTips;
  eng::Ref<eng::Button> btNextLevel;
  eng::Ref<eng::Button> btWatchAds;
  eng::Ref<eng::Button> shareBtn;
  eng::Ref<eng::Button> shareNoHintBtn;
  std::vector<eng::Ref<eng::GameObject>> humansObj;
  eng::Ref<eng::Text> valuePercentReward_Txt;
  eng::Ref<eng::Image> valueBarPercentReward_Img;
  eng::Ref<eng::Button> rewardBtn;
  eng::Ref<eng::GameObject> effectFullPercentReward;
  eng::Ref<eng::GameObject> boxRewardObj;
  eng::Ref<eng::GameObject> handObj;
  eng::Tween rewardBardTween;
  bool isSetedPos = false;
  eng::Vec3 posFirstNextLevel{};
  eng::Vec3 posFirstWatchAds{};

  void SetUpFirst();
  void InitData(const std::string& _tips);
  void OnStart() override;
  void OnClickNextLevel();
  void OnClickWatchVideo();
  void ActionReward();
  void ActionNotLoad() {}
  void ActionSkip();
  void CheckCanClaimRewardAccumulate();

  // The figure shown at the last opening (-1 before the first).
  int shownHuman() const { return shownHuman_; }

  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;

 private:
  void SetupShare();
  void ShowHuman();
  void ResetBarDecoration();
  void AdvanceBar();
  void PlaceButtons();
  void ShowPercent(float percent);
  int shownHuman_ = -1;
};

#pragma once
// Offered when a hint cannot be given: a reward video, the hint shop, and sometimes a share,
// each for 1 hint. Getting hints leaves it open.
#include "engine/ui/Button.h"
#include "shell/BaseBox.h"

class MoreHintPanel : public BaseBox {
  QV_COMPONENT(MoreHintPanel)
 public:
  // The pooled panel at the scene root, opened.
  static MoreHintPanel* Setup();
  static MoreHintPanel* instance();

  eng::Ref<eng::Button> btShop;
  eng::Ref<eng::Button> btWatchAds;
  eng::Ref<eng::Button> shareBtn;

  void OnStart() override;
  void OnClickShop();
  void OnClickWatchVideo();
  void ActionReward();
  void ActionNotLoad() {}
  void ActionSkip();

  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;
};

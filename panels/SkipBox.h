#pragma once
// Skip the current level for 2 hints; with fewer, ways to get more instead.
#include <functional>

#include "engine/ui/Button.h"
#include "shell/BaseBox.h"

class SkipBox : public BaseBox {
  QV_COMPONENT(SkipBox)
 public:
  static constexpr int kSkipPrice = 2;
  static constexpr int kVideoReward = 1;

  // The pooled box at the scene root, opened.
  static SkipBox* Setup();
  // The pooled box object, or null before the first Setup.
  static eng::GameObject* instance();

  std::function<void()> moreActionOff;  // runs when the box starts closing
  eng::Ref<eng::Button> watchVideoBtn;
  eng::Ref<eng::Button> storeBtn;
  eng::Ref<eng::Button> skipBtn;
  eng::Ref<eng::GameObject> addHintObj;

  void Init();
  void OnStart() override;
  void ActionDoOff() override;
  void OnClickWatchVideo();
  void ActionReward();
  void ActionNotLoad() {}
  void ActionSkip();
  void OpenShop();

  void Describe(eng::Fields& f) override;
};

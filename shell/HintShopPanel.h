#pragma once
// The hint shop: one offer, a free hint for a rewarded video.
#include "shell/BaseBox.h"

namespace eng {
class Button;
}

class HintShopPanel : public BaseBox {
  QV_COMPONENT(HintShopPanel)
 public:
  eng::Ref<eng::Button> watchVideoBtn;

  // The world's panel, opened with Show().
  static HintShopPanel* Setup();

  void OnStart() override;
  void Describe(eng::Fields& f) override;

 private:
  void OnClickWatchVideo();
};

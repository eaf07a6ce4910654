#pragma once
// The rating prompt: one to five stars; four or five go to the store page, fewer ask for
// feedback instead. Five stars are remembered and the prompt never comes back.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/BaseBox.h"

class RateBox : public BaseBox {
  QV_COMPONENT(RateBox)
 public:
  eng::Ref<eng::Button> rateBtn, lateBtn;
  std::vector<eng::Ref<eng::Image>> starsActive;  // the lit stars, index 0 = first
  int rate = 0;
  eng::Ref<eng::Text> textDialog;

  // The world's box, opened (null when its template cannot be built).
  static RateBox* Setup();

  void Show() override;
  void OnClickStar(int idStar);
  void Rate();
  void LateAction();

  void Describe(eng::Fields& f) override;

 private:
  void StarChoisseHandle();
  static bool Lit(const eng::Ref<eng::Image>& star);
};

// One star of the prompt: a finger sliding over the stars selects as it goes.
class StarRate : public eng::Component, public eng::IPointerEnterHandler {
  QV_COMPONENT(StarRate)
 public:
  eng::Ref<RateBox> controller;
  int IDStar = 0;
  void OnPointerEnter(eng::PointerEventData&) override;
  void Describe(eng::Fields& f) override;
};

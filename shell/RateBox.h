#pragma once
// The rating prompt: one to five stars; four or five go to the store page, fewer ask for
// feedback instead. Five stars are remembered and the prompt never comes back.
#include <vector>

#include "engine/anim/TweenAnimation.h"
#include "engine/core/Math.h"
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
  // The demonstration: a hand sweeping across the stars, lighting them one by one.
  eng::Ref<eng::GameObject> animTut;
  bool isTut = false;
  float timer = 0;
  std::vector<eng::Ref<eng::GameObject>> starsTutObj;
  float timeStar = 0.25f;
  int indexStarTut = 0;
  eng::Ref<eng::TweenAnimation> animHand;
  eng::Vec3 posStartHand{0, 0, 0};
  int currentNumTut = 0;
  eng::Ref<eng::Text> textDialog;

  // The world's box, opened (null when its template cannot be built).
  static RateBox* Setup();

  void Show() override;
  void OnClickStar(int idStar);
  void Rate();
  void LateAction();
  void EndTut();

  void Describe(eng::Fields& f) override;

 protected:
  void Update() override;

 private:
  void StarChoisseHandle();
  void StartTut();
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

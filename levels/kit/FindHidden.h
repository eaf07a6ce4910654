#pragma once
// Find the hidden object (118, 122, 123, 143, 148): the object that carries the level's tap
// companion is the answer. Its tap answers right, after the level's ring (`imgHint`) has filled
// in around it unless a hint already showed it; a hint fills the ring instead of opening the
// hint panel. There is no wrong tap.
#include "core/BaseLevel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "levels/kit/Reveal.h"

namespace eng {
class Fields;
class Image;
}  // namespace eng

namespace levelkit {

constexpr float kFindHiddenFillSeconds = 0.7f;

class FindHiddenLevel : public BaseLevel {
 public:
  eng::Ref<eng::Image> imgHint;  // a filled ring around the hidden object; empty at start

  void Describe(eng::Fields& f) override;
  // The hidden object was tapped: the first tap answers (later ones do nothing).
  void CheckRightAnswer();
  void UseHint() override;

 protected:
  void Start() override;

 private:
  Reveal reveal_;
  bool found_ = false;
};

// The hidden object's companion (each level names its own: `Level_118_Player`, ...). It sits on
// a UI picture that takes the press, and hands its click to the level.
class FindHiddenTap : public eng::Component, public eng::IPointerClickHandler {
 public:
  eng::Ref<FindHiddenLevel> level_Current;

  void Describe(eng::Fields& f) override;
  void OnPointerClick(eng::PointerEventData& data) override;
};

}  // namespace levelkit

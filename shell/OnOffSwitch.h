#pragma once
// A switch that reads on or off at a glance, in any language: on, the knob sits at the track's
// end and the track takes onColor; off, the knob sits at its start on a grey track. It shows a
// state; the row it sits in decides what a tap does.
#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

class OnOffSwitch : public eng::Component {
  QV_COMPONENT(OnOffSwitch)
 public:
  eng::Ref<eng::Image> track;
  eng::Ref<eng::GameObject> knob;
  eng::Color onColor{0.263f, 0.667f, 0.545f, 1};   // #43AA8B
  eng::Color offColor{0.553f, 0.600f, 0.682f, 1};  // #8D99AE
  float inset = 4;                                 // between the knob and the track's end

  void SetOn(bool on);
  bool isOn() const { return on_; }

  void Describe(eng::Fields& f) override;

 protected:
  void Awake() override { SetOn(on_); }

 private:
  bool on_ = false;
};

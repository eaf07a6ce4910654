/*
 * Draws a switch from a single bool: SetOn stores the state, tints the track and slides the knob.
 */
#include "shell/OnOffSwitch.h"

#include "engine/scene/GameObject.h"

QV_REGISTER_COMPONENT(OnOffSwitch);

void OnOffSwitch::Describe(eng::Fields& f) {
  f.Field("track", track);
  f.Field("knob", knob);
  f.Field("onColor", onColor);
  f.Field("offColor", offColor);
  f.Field("inset", inset);
}

void OnOffSwitch::SetOn(bool on) {
  on_ = on;
  if (track) track->color = on ? onColor : offColor;
  if (!knob || !track) return;
  eng::Transform& k = knob->transform();
  // The knob travels inside the track, whose centre is the switch's own.
  const float reach = (track->transform().sizeDelta().x - k.sizeDelta().x) * 0.5f - inset;
  // A track 100 wide, knob 40 and inset 4 give 26, so x is 26 or -26.
  k.SetAnchoredPosition({on ? reach : -reach, k.anchoredPosition().y});
}

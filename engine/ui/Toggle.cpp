/*
 * Switches a check graphic with isOn and keeps the toggles of a group exclusive. Changes made
 * through the setters or a click run through Set, which asks the group whether switching off is
 * allowed and has it turn the others off. A group holds raw pointers to its toggles, so they
 * register when enabled and must leave when disabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace eng {

QV_REGISTER_COMPONENT(Toggle);
QV_REGISTER_COMPONENT(ToggleGroup);

void Toggle::Describe(Fields& f) {
  Selectable::Describe(f);
  f.Field("isOn", isOn);
  f.Field("graphic", graphic);
  f.Field("group", group);
  f.Event("onValueChanged", onValueChanged);
}

void Toggle::Start() {
  Selectable::Start();
  // The group may have been set after the toggle woke.
  if (ToggleGroup* g = group.get()) g->Register(this);
  ShowGraphic();
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group.get()) {
    g->Register(this);
    // Of several toggles that start on, the one enabled last stays on.
    if (isOn) g->NotifyOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group.get()) g->Unregister(this);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (isOn == on) return;
  ToggleGroup* g = group.get();
  if (g && isActiveAndEnabled()) g->Register(this);
  // The last toggle on in a group that forbids none stays on.
  if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
    bool othersOn = false;
    for (Toggle* t : g->toggles_) othersOn = othersOn || (t != this && t->isOn);
    if (!othersOn) return;
  }
  // Must be set before NotifyOn: the others check for another toggle that is on before they agree
  // to go off, and this is the one they find. They raise their events before this one does, even
  // when notify is false.
  isOn = on;
  ShowGraphic();
  if (on && g && isActiveAndEnabled()) g->NotifyOn(this);
  if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEventData& d) {
  if (d.button != PointerEventData::InputButton::Left) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn; });
}

void ToggleGroup::SetAllTogglesOff() {
  bool keep = allowSwitchOff;
  // Lifted for the loop, or the last toggle on would refuse to go off.
  allowSwitchOff = true;
  for (Toggle* t : std::vector<Toggle*>(toggles_)) t->SetIsOn(false);
  allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
  // Start, OnEnable and Set may all register the same toggle, so a duplicate is ignored.
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::NotifyOn(Toggle* on) {
  // Walks a copy, since a listener may enable or disable toggles and so change toggles_ during the
  // loop.
  for (Toggle* t : std::vector<Toggle*>(toggles_))
    if (t != on && t->isOn) t->SetIsOn(false);
}

}  // namespace eng

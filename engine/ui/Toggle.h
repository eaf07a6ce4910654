#pragma once
// An on/off control: a click flips isOn, shows or hides its check graphic and raises
// onValueChanged. Toggles in one ToggleGroup are exclusive.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  QV_COMPONENT(Toggle)
 public:
  bool isOn = true;
  Ref<Graphic> graphic;  // the check mark
  Ref<ToggleGroup> group;
  eng::Event<bool> onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& d) override;
  void Describe(Fields& f) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();
};

class ToggleGroup : public Component {
  QV_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;
  bool AnyTogglesOn() const;
  void SetAllTogglesOff();
  void Describe(Fields& f) override { f.Field("allowSwitchOff", allowSwitchOff); }

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyOn(Toggle* t);
  std::vector<Toggle*> toggles_;
};

}  // namespace eng

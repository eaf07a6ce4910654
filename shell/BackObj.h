#pragma once
// The backdrop of every popup: plays its show/hide clips, wires the backdrop close button,
// keeps the popup on the scene's popup stack while it is open and runs the delayed close.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/time/Routine.h"

namespace eng {
class Button;
class Canvas;
class ClipPlayer;
}  // namespace eng

class BackObj : public eng::Component {
  QV_COMPONENT(BackObj)
 public:
  static constexpr const char* SHOW_STRING = "Show";
  static constexpr const char* HIDE_STRING = "Hide";

  eng::Ref<eng::Button> closeBtn;       // optional; closes the popup while it is open
  eng::Ref<eng::ClipPlayer> animPopUp;  // the one on this object, taken on creation
  // Names of clips of animPopUp played as "Show" and "Hide" (empty: none).
  std::string popUpShow;
  std::string popUpHide;
  std::vector<std::string> nameClips;  // clips actually registered
  bool allowBack = true;
  float timeAnimClose = 0;  // real seconds between the start of a close and the deactivation
  std::function<void()> actionDoOff;
  bool isDoOffed = false;
  bool isPopup = true;
  eng::Ref<eng::Canvas> popupCanvas;  // the one on this object, taken on creation
  int IDLayerIndexPopup = 0;
  int indexSortingLayerPopup = 0;

  void PlayAnim(const std::string& anim);
  // Starts the close (once; a second request while closing does nothing).
  void DoOff();
  // Closes at once: no clip, no callback, no delay.
  void DoOffNotDelay();

  void Describe(eng::Fields& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine CloseRoutine();
  eng::RoutineId closeRoutine_;
  uint64_t closeListener_ = 0;
  eng::Ref<eng::Button> listenedBtn_;
};

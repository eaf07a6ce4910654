#pragma once
// A short line of text over the screen that goes away by itself ("Copied to the clipboard").
// It blocks nothing: the player goes on while it shows. One per world, built from
// "UI/ToastNotice" on first use at the scene root.
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/time/Timers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

class ToastNotice : public eng::Component {
  QV_COMPONENT(ToastNotice)
 public:
  static constexpr const char* PATH = "UI/ToastNotice";

  eng::Ref<eng::Text> txtNotice;
  eng::Ref<eng::CanvasGroup> group;
  float showSeconds = 1.6f;  // fully shown, before the fade
  float fadeSeconds = 0.3f;

  // Shows the text of localization `key` afresh (a second call restarts the time). Null when
  // the template cannot be built.
  static ToastNotice* ShowKey(const std::string& key);
  void Show(const std::string& text);

  void Describe(eng::Fields& f) override;

 private:
  eng::Subscription hide_;
};

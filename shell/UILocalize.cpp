/*
 * Writes localized text on labels at start, on being enabled and, for UILocalize, on a
 * CHANGE_LANGUAGE event. UILocalize sends all three through OnLocalize, and mStarted keeps
 * OnEnable quiet until Start has begun the first pass.
 */
#include "shell/UILocalize.h"

#include "core/EventDispatcher.h"
#include "engine/text/Localization.h"
#include "engine/ui/InputField.h"

QV_REGISTER_COMPONENT(UILocalize);
QV_REGISTER_COMPONENT(UILocalizeWithNumber);

void UILocalize::Describe(eng::Fields& f) { f.Field("key", key); }

void UILocalize::Start() {
  mStarted = true;
  OnLocalize();
  // Labels also follow language changes that come by the event bus (not only from the list).
  EventDispatcherExtension::RegisterListener(this, EventID::CHANGE_LANGUAGE,
                                             EventCallback(this, [this] {
                                               // An inactive label skips the event; OnEnable brings
                                               // it up to date later.
                                               if (isActiveAndEnabled()) OnLocalize();
                                             }));
}

void UILocalize::OnEnable() {
  if (mStarted) OnLocalize();
}

void UILocalize::OnLocalize() {
  eng::Text* label = gameObject()->GetComponent<eng::Text>();
  if (key.empty() && label) key = label->text;
  if (key.empty()) return;
  std::string value = eng::Localization::Text(key);
  // An empty translation leaves the label's present text in place.
  if (value.empty() || !label) return;
  eng::InputField* input = gameObject()->GetComponentInParent<eng::InputField>();
  if (input && input->textComponent.get() == label)
    input->SetText(value);
  else
    label->SetText(value);
}

void UILocalizeWithNumber::Describe(eng::Fields& f) {
  f.Field("txtText", txtText);
  f.Field("key", key);
  f.Field("number", number);
}

void UILocalizeWithNumber::Refresh() {
  // With the text "Level" and number 5 the label reads "Level 5". A changed key or number shows
  // only after the next Refresh.
  if (txtText) txtText->SetText(eng::Localization::Text(key) + " " + std::to_string(number));
}

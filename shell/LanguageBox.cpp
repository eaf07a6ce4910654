/*
 * Opens the language list as a popup taken from a pool. Start fills the list and gives it no
 * change callback, so a choice and a dismissal both end in closing the box.
 */
#include "shell/LanguageBox.h"

#include "core/Constants.h"

QV_REGISTER_COMPONENT(LanguageBox);

LanguageBox* LanguageBox::Setup() { return SetupPooledBox<LanguageBox>(PopupPaths::LANGUAGE_BOX); }

void LanguageBox::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("languagePanel", languagePanel);
  f.Field("flagDict", flagDict.Value);
}

void LanguageBox::Start() {
  if (languagePanel) languagePanel->Init(flagDict, nullptr, [this] { OnClickCloseButton(); });
}

void LanguageBox::Show() {
  BaseBox::Show();
  if (languagePanel) languagePanel->gameObject()->SetActive(true);
}

#pragma once
// The language list as a popup of its own ("UI/LanguageBox"): it holds its own panel and list.
// The home scene uses the list embedded in its settings panel instead.
#include "shell/BaseBox.h"
#include "shell/LanguagePanel.h"

class LanguageBox : public BaseBox {
  QV_COMPONENT(LanguageBox)
 public:
  eng::Ref<LanguagePanel> languagePanel;
  LanguageSpriteDictionary flagDict = LanguageSpriteDictionary::AllLanguages();

  // The world's box, opened.
  static LanguageBox* Setup();

  void Show() override;
  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;
};

#include "shell/LanguagePanel.h"

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "shell/UILocalize.h"

QV_REGISTER_COMPONENT(LanguageItem);
QV_REGISTER_COMPONENT(LanguagePanel);

LanguageSpriteDictionary LanguageSpriteDictionary::AllLanguages() {
  LanguageSpriteDictionary d;
  for (std::string_view name : eng::kLanguageNames) d.Value.emplace_back(name);
  return d;
}

// LanguageItem

void LanguageItem::Describe(eng::Fields& f) {
  f.Field("languageText", languageText);
  f.Field("selectedImage", selectedImage);
  f.Field("onSprite", onSprite);
  f.Field("offSprite", offSprite);
  f.Method("OnClickFlagButton", [this] { OnClickFlagButton(); });
}

void LanguageItem::Init(const std::string& language,
                        std::function<void(LanguageItem*)> clickAction) {
  _language = language;
  _clickAction = std::move(clickAction);
  if (languageText) languageText->SetText(GetLanguageText(language));
}

std::string LanguageItem::GetLanguageText(const std::string& language) {
  eng::World* w = eng::World::Current();
  if (!w) return language;
  eng::Localization& loc = w->Get<eng::Localization>();
  if (loc.language() == "English") return language;
  return language + "  (" + loc.Get(language) + ")";
}

void LanguageItem::ActiveSelected(bool isSelect) {
  selected_ = isSelect;
  if (selectedImage) selectedImage->SetSprite(isSelect ? onSprite : offSprite);
}

void LanguageItem::OnClickFlagButton() {
  if (_clickAction) _clickAction(this);
}

void LanguageItem::OnEnable() {
  if (!_language.empty() && languageText) languageText->SetText(GetLanguageText(_language));
}

// LanguagePanel

void LanguagePanel::Describe(eng::Fields& f) {
  f.Field("parentGroup", parentGroup);
  f.Field("sampleFlagButton", sampleFlagButton);
  f.Field("closeButton", closeButton);
  f.Method("OnClickDismiss", [this] { OnClickDismiss(); });
}

void LanguagePanel::Start() {
  if (closeButton) closeButton->onClick.AddListener([this] { OnClickDismiss(); });
}

void LanguagePanel::Init(const LanguageSpriteDictionary& languageList,
                         std::function<void()> changeLanguageAction,
                         std::function<void()> closeAction) {
  _changeLanguageAction = std::move(changeLanguageAction);
  _closeAction = std::move(closeAction);
  eng::World& w = world();
  for (auto& old : _flagItems)
    if (LanguageItem* item = old.get()) {
      item->gameObject()->SetActive(false);
      w.Destroy(item->gameObject());
    }
  _flagItems.clear();
  eng::GameObject* parent = parentGroup ? parentGroup.get() : gameObject();
  const std::string current = w.Get<eng::Localization>().language();
  for (const std::string& language : languageList.Value) {
    eng::GameObject* go = eng::Templates::Instantiate(w, sampleFlagButton, parent);
    if (!go) return;  // the template reported why
    LanguageItem* item = go->GetComponent<LanguageItem>();
    if (!item) {
      eng::Debug::LogError("LanguagePanel.Init: " + sampleFlagButton + " has no LanguageItem");
      w.Destroy(go);
      return;
    }
    go->SetName(language);
    _flagItems.emplace_back(item);
    item->Init(language, [this, language](LanguageItem* clicked) {
      OnSelectFlagItem(clicked);
      OnClickLanguage(language);
    });
    item->ActiveSelected(language == current);
  }
}

void LanguagePanel::RelocalizeAll(eng::World& world) {
  for (eng::GameObject* root : std::vector<eng::GameObject*>(world.roots()))
    for (LocalizeBehaviour* label : root->GetComponentsInChildren<LocalizeBehaviour>())
      if (label->isActiveAndEnabled()) label->OnLocalize();
}

void LanguagePanel::OnClickLanguage(const std::string& language) {
  world().Get<eng::Localization>().SetLanguage(language);
  RelocalizeAll(world());
  // The items' own captions read in the new language too.
  for (auto& ref : _flagItems)
    if (LanguageItem* item = ref.get(); item && item->languageText)
      item->languageText->SetText(LanguageItem::GetLanguageText(item->_language));
  if (_changeLanguageAction) _changeLanguageAction();
  if (_closeAction) _closeAction();
}

void LanguagePanel::OnSelectFlagItem(LanguageItem* item) {
  for (auto& ref : _flagItems)
    if (LanguageItem* other = ref.get()) other->ActiveSelected(other == item);
}

void LanguagePanel::OnClickDismiss() {
  if (_closeAction) _closeAction();
}

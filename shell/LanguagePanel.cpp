/*
 * Builds a list with one item per language and carries a choice through the whole world. Init
 * makes the items from a template and hands each a click callback, which is an item's only link
 * back to the panel. A click marks the item, switches the localization table, relabels the active
 * labels and then runs the owner's callbacks. The owner has to call Init, since Start wires up
 * nothing but the close button.
 */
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
  f.Field("translatedText", translatedText);
  f.Optional("translatedText");
  f.Field("selectedImage", selectedImage);
  f.Field("onSprite", onSprite);
  f.Field("offSprite", offSprite);
  f.Method("OnClickFlagButton", [this] { OnClickFlagButton(); });
}

// Refreshes at once because OnEnable may already have run while _language was still empty, and
// Refresh does nothing in that state.
void LanguageItem::Init(const std::string& language,
                        std::function<void(LanguageItem*)> clickAction) {
  _language = language;
  _clickAction = std::move(clickAction);
  Refresh();
}

// Each language name is a key whose text in its own column is the own name.
std::string LanguageItem::OwnName(const std::string& language) {
  eng::World* w = eng::World::Current();
  if (!w) return language;
  return w->Get<eng::Localization>().table().Text(language, language);
}

// With Russian as the current language, the Russian item finds its own name here and gets an empty
// string, so the second label doesn't repeat the first.
std::string LanguageItem::TranslatedName(const std::string& language) {
  eng::World* w = eng::World::Current();
  if (!w) return {};
  std::string translated = w->Get<eng::Localization>().Get(language);
  return translated == OwnName(language) ? std::string() : translated;
}

void LanguageItem::Refresh() {
  if (_language.empty()) return;
  const std::string translated = TranslatedName(_language);
  if (languageText) {
    languageText->SetText(OwnName(_language));
    // Alone, the own name takes the middle of the item; above the translation, its top.
    if (!ownAt_) ownAt_ = languageText->transform().anchoredPosition();
    // Works on a copy of the position saved at the first refresh. Reading the label again each
    // time could pick up a centred y of 0 and lose the template's place for it.
    eng::Vec2 at = *ownAt_;
    if (translated.empty()) at.y = 0;
    languageText->transform().SetAnchoredPosition(at);
  }
  if (translatedText) {
    translatedText->SetText(translated);
    translatedText->gameObject()->SetActive(!translated.empty());
  }
}

void LanguageItem::ActiveSelected(bool isSelect) {
  selected_ = isSelect;
  if (selectedImage) selectedImage->SetSprite(isSelect ? onSprite : offSprite);
}

void LanguageItem::OnClickFlagButton() {
  if (_clickAction) _clickAction(this);
}

void LanguageItem::OnEnable() { Refresh(); }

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
      // Hiding the old item first keeps it from showing beside the new ones, even if its removal
      // comes later.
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
    // The lambda holds its own copy of the language, as the loop's reference doesn't outlive the
    // list passed in. Marking comes before switching because the switch ends with the close
    // callback.
    item->Init(language, [this, language](LanguageItem* clicked) {
      OnSelectFlagItem(clicked);
      OnClickLanguage(language);
    });
    item->ActiveSelected(language == current);
  }
}

void LanguagePanel::RelocalizeAll(eng::World& world) {
  // Walks a copy of the root list, so the loop's iterators stay valid if an OnLocalize call
  // changes the world's roots.
  for (eng::GameObject* root : std::vector<eng::GameObject*>(world.roots()))
    for (LocalizeBehaviour* label : root->GetComponentsInChildren<LocalizeBehaviour>())
      if (label->isActiveAndEnabled()) label->OnLocalize();
}

// The table must switch first, since labels and captions read their text from it. The owner's
// callbacks come last and so find everything relabelled.
void LanguagePanel::OnClickLanguage(const std::string& language) {
  world().Get<eng::Localization>().SetLanguage(language);
  RelocalizeAll(world());
  // The items' own captions read in the new language too.
  for (auto& ref : _flagItems)
    if (LanguageItem* item = ref.get()) item->Refresh();
  if (_changeLanguageAction) _changeLanguageAction();
  if (_closeAction) _closeAction();
}

// One pass both sets the new mark and clears the old one, so at most one item stays selected.
void LanguagePanel::OnSelectFlagItem(LanguageItem* item) {
  for (auto& ref : _flagItems)
    if (LanguageItem* other = ref.get()) other->ActiveSelected(other == item);
}

void LanguagePanel::OnClickDismiss() {
  if (_closeAction) _closeAction();
}

#pragma once
// The language list of the settings panel (and of LanguageBox): one item per offered language,
// the current one marked. Choosing one switches the table and relabels every localized label.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The languages a list offers, by their device-language names, in list order.
struct LanguageSpriteDictionary {
  std::vector<std::string> Value;
  // The fifteen languages of the game, in the order of its list.
  static LanguageSpriteDictionary AllLanguages();
};

class LanguageItem : public eng::Component {
  QV_COMPONENT(LanguageItem)
 public:
  eng::Ref<eng::Text> languageText;    // the language's own name
  eng::Ref<eng::Text> translatedText;  // its name in the current language, when that differs
  eng::Ref<eng::Image> selectedImage;
  std::function<void(LanguageItem*)> _clickAction;
  std::string _language;  // empty until Init
  std::string onSprite = "emoji:✅";
  std::string offSprite = "shape:ring";

  void Init(const std::string& language, std::function<void(LanguageItem*)> clickAction);
  // The name a speaker of the language looks for: 日本語, Русский, العربية, Deutsch.
  static std::string OwnName(const std::string& language);
  // Its name in the current language; empty where that is the own name already.
  static std::string TranslatedName(const std::string& language);
  // Both labels, in the current language.
  void Refresh();
  void ActiveSelected(bool isSelect);
  void OnClickFlagButton();
  bool selected() const { return selected_; }

  void Describe(eng::Fields& f) override;

 protected:
  void OnEnable() override;

 private:
  bool selected_ = false;
  std::optional<eng::Vec2> ownAt_;  // where the template puts the own name
};

class LanguagePanel : public eng::Component {
  QV_COMPONENT(LanguagePanel)
 public:
  eng::Ref<eng::GameObject> parentGroup;
  std::string sampleFlagButton = "UI/LanguageItem";  // template of one item
  std::vector<eng::Ref<LanguageItem>> _flagItems;
  std::function<void()> _changeLanguageAction;
  std::function<void()> _closeAction;
  eng::Ref<eng::Button> closeButton;

  // Builds the list afresh (an earlier one goes) and keeps the two callbacks (either may be
  // empty).
  void Init(const LanguageSpriteDictionary& languageList,
            std::function<void()> changeLanguageAction, std::function<void()> closeAction);
  void OnClickLanguage(const std::string& language);
  void OnSelectFlagItem(LanguageItem* item);
  void OnClickDismiss();

  // OnLocalize() on every active localized label of the world.
  static void RelocalizeAll(eng::World& world);

  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;
};

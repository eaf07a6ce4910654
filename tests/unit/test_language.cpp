// Languages as the player meets them: the device language at first start, the language list of
// the settings panel and of LanguageBox, and every label following a change at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/LanguageBox.h"
#include "shell/LanguagePanel.h"
#include "shell/UILocalize.h"
#include "tests/unit/MainSceneFixture.h"

using namespace eng;
using qvtest::MainScene;

namespace {

TEST(DeviceLanguage, LocaleCodesMapToLanguageNames) {
  struct Case {
    const char* code;
    const char* name;
  };
  const Case cases[] = {
      {"fr_FR.UTF-8", "French"},
      {"en_US", "English"},
      {"de", "German"},
      {"pt_BR.UTF-8", "Portuguese"},
      {"th_TH", "Thai"},
      {"ar-EG", "Arabic"},
      {"id_ID", "Indonesian"},
      {"tr_TR.utf8", "Turkish"},
      {"vi", "Vietnamese"},
      // The two written forms of Chinese are names of their own, as on a phone.
      {"zh", "Chinese"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh-Hans", "ChineseSimplified"},
      {"zh_TW", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},
      {"xx_YY", "Unknown"},
      {"", "Unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageNameFromCode(c.code), c.name) << c.code;
}

// Sets the locale variables for one test and puts them back.
class LocaleEnv {
 public:
  LocaleEnv() {
    for (const char* v : kVars) {
      const char* old = std::getenv(v);
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(v);
    }
  }
  ~LocaleEnv() {
    for (size_t i = 0; i < saved_.size(); ++i)
      if (saved_[i])
        setenv(kVars[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kVars[i]);
  }

 private:
  static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST(DeviceLanguage, DesktopReadsTheLocaleVariablesInOrder) {
  LocaleEnv env;
  DesktopDevice device;
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(device.SystemLanguage(), "French");
  setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
  EXPECT_EQ(device.SystemLanguage(), "Japanese");
  setenv("LC_ALL", "C", 1);  // says nothing: the next variable decides
  EXPECT_EQ(device.SystemLanguage(), "Japanese");
  setenv("LC_ALL", "ko_KR", 1);
  EXPECT_EQ(device.SystemLanguage(), "Korean");
}

class LanguageScene : public MainScene {
 protected:
  Localization& Loc() { return world_->Get<Localization>(); }
  Text* PlayLabel() {
    return root_->FindDeep("OnClickPlay")->FindDeep("label")->GetComponent<Text>();
  }
};

// A phone names simplified Chinese apart from Chinese; the game's Chinese is the one it means.
TEST_F(LanguageScene, SimplifiedChineseDevicesStartInChinese) {
  Platform::Get().scriptedDevice()->language = "ChineseSimplified";
  Boot();
  EXPECT_EQ(Loc().language(), "Chinese");
}

// Each item reads the language's own name, so a player finds theirs in any language, and under
// it the name in the current language where that differs.
TEST_F(LanguageScene, ItemsReadTheOwnNameThenTheNameInTheCurrentLanguage) {
  Boot();
  struct Case {
    const char* current;
    const char* item;
    const char* own;
    const char* translated;
  };
  const Case cases[] = {
      {"English", "German", "Deutsch", "German"},
      {"English", "Japanese", "日本語", "Japanese"},
      {"English", "English", "English", ""},
      {"French", "Russian", "Русский", "Russe"},
      {"Thai", "Arabic", "العربية", "ภาษาอาหรับ"},
      {"Arabic", "Arabic", "العربية", ""},
      {"German", "German", "Deutsch", ""},
      {"Spanish", "Italian", "Italiano", ""},  // the same word in both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.current) + " " + c.item);
    Loc().SetLanguage(c.current);
    EXPECT_EQ(LanguageItem::OwnName(c.item), c.own);
    EXPECT_EQ(LanguageItem::TranslatedName(c.item), c.translated);
  }
}

TEST_F(LanguageScene, TheSettingsListOffersTheFifteenLanguagesInOrder) {
  Platform::Get().scriptedDevice()->language = "French";
  HomeScene& home = Boot();
  ASSERT_TRUE(home.languagePanel);
  LanguagePanel& panel = *home.languagePanel;
  ASSERT_EQ(panel._flagItems.size(), kLanguageNames.size());
  for (size_t i = 0; i < kLanguageNames.size(); ++i) {
    LanguageItem* item = panel._flagItems[i].get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->gameObject()->name(), kLanguageNames[i]);
    EXPECT_EQ(item->_language, kLanguageNames[i]);
    EXPECT_EQ(item->selected(), kLanguageNames[i] == "French");
    EXPECT_EQ(item->selectedImage->sprite, item->selected() ? item->onSprite : item->offSprite);
  }
  EXPECT_FALSE(panel.gameObject()->activeSelf());
  home.OnClickSettings();
  home.OnClickLanguage();
  EXPECT_TRUE(panel.gameObject()->activeInHierarchy());
  // Shown in French, each item gives the French name too, under the own name; alone, the own
  // name takes the middle of its item.
  LanguageItem& german = *panel._flagItems[11];
  EXPECT_EQ(german.languageText->text, "Deutsch");
  EXPECT_EQ(german.translatedText->text, "Allemand");
  EXPECT_TRUE(german.translatedText->gameObject()->activeSelf());
  EXPECT_GT(german.languageText->transform().anchoredPosition().y,
            german.translatedText->transform().anchoredPosition().y);
  LanguageItem& french = *panel._flagItems[4];
  EXPECT_EQ(french.languageText->text, "Français");
  EXPECT_FALSE(french.translatedText->gameObject()->activeSelf());
  EXPECT_EQ(french.languageText->transform().anchoredPosition().y, 0);
  // Another language: every item follows, the French one gains its line.
  panel.OnClickLanguage("German");
  EXPECT_EQ(german.languageText->text, "Deutsch");
  EXPECT_FALSE(german.translatedText->gameObject()->activeSelf());
  EXPECT_EQ(french.translatedText->text, "Französisch");
  EXPECT_TRUE(french.translatedText->gameObject()->activeSelf());
  EXPECT_GT(french.languageText->transform().anchoredPosition().y, 0);
}

TEST_F(LanguageScene, ChoosingALanguageRelabelsEverythingAtOnceAndClosesTheList) {
  HomeScene& home = Boot();
  home.OnClickSettings();
  home.OnClickLanguage();
  int changes = 0;
  EventDispatcher::Instance()->RegisterListener(
      EventID::CHANGE_LANGUAGE, EventCallback(home.gameObject(), [&] { ++changes; }));
  LanguagePanel& panel = *home.languagePanel;
  LanguageItem* thai = panel._flagItems[7].get();
  ASSERT_EQ(thai->_language, "Thai");
  thai->OnClickFlagButton();
  EXPECT_EQ(Loc().language(), "Thai");
  EXPECT_EQ(store_->GetString("Language"), "Thai");
  // Before any frame has run: the labels, the settings label, the event, the list closed.
  EXPECT_EQ(PlayLabel()->text, "เล่น");
  EXPECT_EQ(home.languageText->text, "ภาษาไทย");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(panel.gameObject()->activeSelf());
  EXPECT_TRUE(thai->selected());
  EXPECT_FALSE(panel._flagItems[0]->selected());
}

TEST_F(LanguageScene, ChoosingTheCurrentLanguageStillRefreshesAndCloses) {
  HomeScene& home = Boot();
  home.OnClickSettings();
  home.OnClickLanguage();
  int tableChanges = 0, changes = 0;
  Loc().onLanguageChanged.AddListener([&] { ++tableChanges; });
  EventDispatcher::Instance()->RegisterListener(
      EventID::CHANGE_LANGUAGE, EventCallback(home.gameObject(), [&] { ++changes; }));
  PlayLabel()->SetText("lb_play");                         // as if stale
  home.languagePanel->_flagItems[0]->OnClickFlagButton();  // English, already current
  EXPECT_EQ(tableChanges, 0);
  EXPECT_FALSE(store_->HasKey("Language"));
  EXPECT_EQ(PlayLabel()->text, "Play");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(home.languagePanel->gameObject()->activeSelf());
}

TEST_F(LanguageScene, TheListsCloseButtonAndTheBackKeyCloseOnlyTheList) {
  HomeScene& home = Boot();
  home.OnClickSettings();
  home.OnClickLanguage();
  Frames(1);
  home.languagePanel->closeButton->Press();
  EXPECT_FALSE(home.languagePanel->gameObject()->activeSelf());
  EXPECT_TRUE(home.settingsPanel->activeSelf());
  home.OnClickLanguage();
  PressBack();
  EXPECT_FALSE(home.languagePanel->gameObject()->activeSelf());
  EXPECT_TRUE(home.settingsPanel->activeSelf());
  PressBack();
  EXPECT_FALSE(home.settingsPanel->activeSelf());
}

TEST_F(LanguageScene, LanguageBoxHoldsItsOwnListAndClosesOnAChoice) {
  Boot();
  LanguageBox* box = LanguageBox::Setup();
  ASSERT_NE(box, nullptr);
  Frames(1);
  EXPECT_TRUE(PopupOpen("LanguageBox"));
  ASSERT_TRUE(box->languagePanel);
  ASSERT_EQ(box->languagePanel->_flagItems.size(), kLanguageNames.size());
  box->languagePanel->_flagItems[8]->OnClickFlagButton();  // Arabic
  EXPECT_EQ(Loc().language(), "Arabic");
  EXPECT_EQ(PlayLabel()->text, Localization::Text("lb_play"));
  Seconds(1);
  EXPECT_FALSE(PopupOpen("LanguageBox"));
  // Opened again, its list is there and shows the current choice.
  box = LanguageBox::Setup();
  Frames(1);
  EXPECT_TRUE(box->languagePanel->gameObject()->activeInHierarchy());
  EXPECT_TRUE(box->languagePanel->_flagItems[8]->selected());
}

// A label switched off during a change catches up when it shows again.
TEST_F(LanguageScene, AHiddenLabelRelabelsWhenItShowsAgain) {
  HomeScene& home = Boot();
  Text* title = root_->FindDeep("titleSettings")->GetComponent<Text>();
  home.OnClickSettings();
  Frames(1);
  EXPECT_EQ(title->text, "Settings");
  home.OnClickCloseSetting();
  Loc().SetLanguage("Spanish");
  LanguagePanel::RelocalizeAll(*world_);
  EXPECT_EQ(title->text, "Settings");
  home.OnClickSettings();
  EXPECT_EQ(title->text, Localization::Text("lb_settings"));
  EXPECT_NE(title->text, "Settings");
}

}  // namespace

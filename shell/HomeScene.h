#pragma once
// The root of the main scene: the play area where the current level lives, the play HUD, and
// over it the three exclusive panels (home, level select, settings). Its button handlers are
// routed from the Menu template; the game controller and the levels call its other operations.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Share.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/time/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/BaseScenes.h"
#include "shell/LanguagePanel.h"
#include "shell/OnOffSwitch.h"

class HomeScene : public BaseScenes {
  QV_COMPONENT(HomeScene)
 public:
  // The world's home scene, or null.
  static HomeScene* Current();
  static HomeScene* Current(eng::World& world);

  eng::Ref<eng::GameObject> homePanel, chooseLevelPanel, settingsPanel;
  eng::Ref<eng::GameObject> tfLevelParent;
  eng::Ref<eng::GameObject> tfPopupParent;
  eng::Ref<eng::Text> txtHint;
  eng::Ref<eng::Text> txtHintHome;
  eng::Ref<eng::Text> txtTotalTimePlay;  // optional
  eng::Ref<eng::GameObject> hand;
  eng::Ref<eng::GameObject> hintButton;  // optional; where the hint suggestion points
  eng::Ref<eng::GameObject> BoundTop, BoundBottom, BoundLeft, BoundRight;
  eng::Ref<eng::Image> imgSound, imgMusic, imgVibration;
  eng::Ref<OnOffSwitch> switchSound, switchMusic, switchVibration;
  std::vector<std::string> sprSound, sprMusic, sprVibration;  // 0 = off, 1 = on
  eng::Ref<LanguagePanel> languagePanel;                      // optional
  eng::Ref<eng::Text> languageText;
  LanguageSpriteDictionary languageDict = LanguageSpriteDictionary::AllLanguages();
  std::string levelBtnTemplate = "UI/LevelButton";  // template of one level cell
  eng::Ref<eng::GameObject> contentLevelUI;
  eng::Ref<eng::Image> bg;
  eng::Subscription _disposeHand;
  std::function<void()> actionShareDone;
  eng::Ref<eng::Button> shareBtn;
  eng::Ref<eng::GameObject> addHintShareObj;
  eng::Ref<eng::Button> shareChooseLevelBtn;
  std::string bgChooserTemplate = "UI/Panel_Background";  // the background chooser
  // The store page link handed to the share sheet.
  std::string storeLink = "https://store.quorvel.example/apps/details?id=com.quorvel.app";

  // Button handlers.
  void OnClickPlay();
  void OnClickLevels();
  void OnClickBackToChooseLevel();
  void OnClickHome();
  void OnClickSettings();
  void OnClickCloseSetting();
  void OnClickReset();
  void OnClickHint();
  void OnClickUseHintSkipLevel();
  void OnClickTask();
  void OnClickShop();
  void OnClickMoreHint() { OnClickShop(); }
  void OnClickLanguage();
  void SetOnOffSound();
  void SetOnOffMusic();
  void SetOnOffVibration();
  void OnClickFeedback();
  void OnClickPolicy();
  void OnClickTerm();
  void OnClickChooseLevel(int index);
  // Opens the background chooser over the settings.
  void OnClickBackgrounds();

  // Used by the game controller, the levels and the panels.
  void UpdateUI();
  void DisableAllPanel();
  void ShowHand(eng::GameObject* target);
  void SuggestHint();
  void DisableHand();
  void SetTimePlayUI(int64_t seconds);
  void LoadLevelUI();
  void CheckShowRate(int levelPass);
  void Rate();
  void VibrateDevice();
  // Shares the store link; actionShareDone runs when the share sheet reports the share done
  // (on the desktop: once the link is on the clipboard, with a short notice).
  void OnClickShare(std::function<void()> actionShareDone = nullptr);
  void OnShareDone(eng::ShareResult result);
  void UpdateUISoundMusic();
  void SetBG(int) {}
  void InitSetting();
  void ShareButtonChooseLevel();
  void ReloadFlag();

  // The share-for-a-hint reward can be offered now.
  static bool ShareRewardAvailable();
  // "mm:ss" of a play time (hours are not shown).
  static std::string FormatTimePlay(int64_t seconds);
  // The levels of a "7.15.20" list, up to the first piece that is not a number.
  static std::vector<int> ParseLevelList(const std::string& list);

  // Back key with no popup open.
  void OnBaseBack() override;
  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  static void Show(const eng::Ref<eng::GameObject>& panel, bool show);
  static bool Shown(const eng::Ref<eng::GameObject>& panel);
  void OpenLink(const char* link);
  // The no-connection notice; true when the device is offline.
  bool NoticeIfOffline();
  void GiveShareReward(bool fromSettings);
  void FitLevelContent();
  bool landed_ = false;
  eng::Ref<eng::GameObject> bgChooser_;
};

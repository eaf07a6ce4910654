/*
 * Drives the home scene: it switches between the home, level and settings panels, forwards play,
 * reset and hint requests to the game controller, and keeps counters, switches and share buttons
 * in step with saved data. Describe() exposes the click handlers by name, and hint changes arrive
 * through an event that ends in UpdateUI(). The scene first settles in LateUpdate(), once the
 * controller has started up. Sharing is asynchronous: the reward action is stored until the
 * platform reports a result. With no popup open, the Back key ends up in OnBaseBack(), which steps
 * through the panels.
 */
#include "shell/HomeScene.h"

#include <charconv>

#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "panels/MoreHintPanel.h"
#include "panels/SkipBox.h"
#include "services/RemoteConfigController.h"
#include "shell/BGController.h"
#include "shell/ConfirmBox.h"
#include "shell/DailyRewardPanel.h"
#include "shell/HintShopPanel.h"
#include "shell/LevelButton.h"
#include "shell/MusicManager.h"
#include "shell/QuitBox.h"
#include "shell/RateBox.h"
#include "shell/RewardReceivedBox.h"
#include "shell/TimeManager.h"
#include "shell/ToastNotice.h"

QV_REGISTER_COMPONENT(HomeScene);

namespace {
// Handed to the remote config as the default list; ParseLevelList() reads its dot-separated form.
constexpr const char* kDefaultLevelsShowRate = "7.15.20.30.40.50.60.70.80.90.100.110.120.130";
constexpr float kHandSeconds = 2;
constexpr int kVibrateMs = 400;
constexpr float kPulseSeconds = 0.4f;
constexpr const char* kCopiedKey = "s_share_copied";

GameController* Controller() { return GameController::Instance(); }

// A pulse that runs until its tweens are killed.
void Pulse(eng::GameObject* go, float from, float to) {
  // Ends any earlier pulse and starts from a fixed scale, so opening a panel repeatedly never
  // stacks tweens on one button.
  eng::Tweens::KillTweensOf(go);
  go->transform().SetLocalScale(from);
  eng::Tweens::Scale(go, to, kPulseSeconds).SetLoops(-1, eng::LoopType::Yoyo).SetUpdate(true);
}

void StopPulse(eng::GameObject* go) {
  eng::Tweens::KillTweensOf(go);
  // A killed tween leaves the object at whatever scale it had reached, so the scale is put back by
  // hand.
  go->transform().SetLocalScale(1);
}
}  // namespace

HomeScene* HomeScene::Current() {
  eng::World* w = eng::World::Current();
  return w ? Current(*w) : nullptr;
}

HomeScene* HomeScene::Current(eng::World& world) {
  // Null when the world has no scene root yet, or when its root is some other kind of scene.
  return dynamic_cast<HomeScene*>(BaseScenes::Current(world));
}

void HomeScene::Describe(eng::Fields& f) {
  f.Field("homePanel", homePanel);
  f.Field("chooseLevelPanel", chooseLevelPanel);
  f.Field("settingsPanel", settingsPanel);
  f.Field("tfLevelParent", tfLevelParent);
  f.Field("tfPopupParent", tfPopupParent);
  f.Field("txtHint", txtHint);
  f.Field("txtHintHome", txtHintHome);
  f.Field("txtTotalTimePlay", txtTotalTimePlay);
  f.Field("hand", hand);
  f.Field("hintButton", hintButton);
  f.Optional("hintButton");
  f.Field("BoundTop", BoundTop);
  f.Field("BoundBottom", BoundBottom);
  f.Field("BoundLeft", BoundLeft);
  f.Field("BoundRight", BoundRight);
  f.Field("imgSound", imgSound);
  f.Field("sprSound", sprSound);
  f.Field("imgMusic", imgMusic);
  f.Field("sprMusic", sprMusic);
  f.Field("imgVibration", imgVibration);
  f.Field("sprVibration", sprVibration);
  f.Field("languagePanel", languagePanel);
  f.Field("switchSound", switchSound);
  f.Field("switchMusic", switchMusic);
  f.Field("switchVibration", switchVibration);
  f.Field("languageText", languageText);
  f.Field("languageDict", languageDict.Value);
  f.Field("levelBtnTemplate", levelBtnTemplate);
  f.Field("contentLevelUI", contentLevelUI);
  f.Field("bg", bg);
  f.Field("shareBtn", shareBtn);
  f.Field("addHintShareObj", addHintShareObj);
  f.Field("shareChooseLevelBtn", shareChooseLevelBtn);
  f.Field("storeLink", storeLink);
  f.Field("bgChooserTemplate", bgChooserTemplate);

  f.Method("OnClickPlay", [this] { OnClickPlay(); });
  f.Method("OnClickLevels", [this] { OnClickLevels(); });
  f.Method("OnClickBackToChooseLevel", [this] { OnClickBackToChooseLevel(); });
  f.Method("OnClickHome", [this] { OnClickHome(); });
  f.Method("OnClickSettings", [this] { OnClickSettings(); });
  f.Method("OnClickCloseSetting", [this] { OnClickCloseSetting(); });
  f.Method("OnClickReset", [this] { OnClickReset(); });
  f.Method("OnClickHint", [this] { OnClickHint(); });
  f.Method("OnClickUseHintSkipLevel", [this] { OnClickUseHintSkipLevel(); });
  f.Method("OnClickTask", [this] { OnClickTask(); });
  f.Method("OnClickShop", [this] { OnClickShop(); });
  f.Method("OnClickMoreHint", [this] { OnClickMoreHint(); });
  f.Method("OnClickLanguage", [this] { OnClickLanguage(); });
  f.Method("SetOnOffSound", [this] { SetOnOffSound(); });
  f.Method("SetOnOffMusic", [this] { SetOnOffMusic(); });
  f.Method("SetOnOffVibration", [this] { SetOnOffVibration(); });
  f.Method("OnClickFeedback", [this] { OnClickFeedback(); });
  f.Method("OnClickPolicy", [this] { OnClickPolicy(); });
  f.Method("OnClickTerm", [this] { OnClickTerm(); });
  f.Method<int>("OnClickChooseLevel", [this](int i) { OnClickChooseLevel(i); });
  f.Method("OnClickBackgrounds", [this] { OnClickBackgrounds(); });
}

void HomeScene::Start() {
  MusicManager::Instance()->PlayBGMusic();
  EventDispatcherExtension::RegisterListener(this, EventID::HINT_CHANGE,
                                             EventCallback::Bind(this, &HomeScene::UpdateUI));
  if (LanguagePanel* panel = languagePanel.get()) {
    // The dismiss callback keeps this reference rather than the raw pointer, so it does nothing
    // once the panel object is gone.
    eng::Ref<eng::GameObject> panelObject = panel->gameObject();
    panel->Init(
        languageDict, [this] { ReloadFlag(); },
        [panelObject] {
          if (panelObject) panelObject->SetActive(false);
        });
    panel->gameObject()->SetActive(false);
  }
  BGController::ApplyInUse(*this);
  UpdateUISoundMusic();
}

// Runs on every enable, so CHANGE_LANGUAGE is also posted when the language has not changed.
void HomeScene::OnEnable() { ReloadFlag(); }

void HomeScene::LateUpdate() {
  // The game controller's start-up loads the current level, which closes the panels; the main
  // scene still opens on the home panel once that has run (which of the two starts first depends
  // on the frame phase the scene was activated in), and the level under it is not being played
  // until Play.
  if (landed_) return;
  GameController* gc = Controller();
  // Without a controller there is no start-up to wait for, and the scene settles at once.
  if (gc && !gc->startedUp()) return;
  landed_ = true;
  // A scene without a home panel (a level on its own) plays its level from the start.
  if (homePanel) {
    Show(homePanel, true);
    // The controller is told that this entry was not a press of the home button; OnClickHome()
    // uses the default argument instead.
    if (gc) gc->EnterHome(/*fromHomeButton=*/false);
  }
  UpdateUI();
}

bool HomeScene::Shown(const eng::Ref<eng::GameObject>& panel) {
  return panel && panel->activeSelf();
}

void HomeScene::Show(const eng::Ref<eng::GameObject>& panel, bool show) {
  // Calls SetActive() only on a real change, and a missing panel is ignored, so callers can show
  // and hide without checks.
  if (panel && panel->activeSelf() != show) panel->SetActive(show);
}

// Handlers.

void HomeScene::OnClickPlay() {
  Show(homePanel, false);
  Show(chooseLevelPanel, false);
  if (GameController* gc = Controller()) gc->StartGame();
}

void HomeScene::OnClickLevels() {
  Show(homePanel, false);
  Show(chooseLevelPanel, true);
  // Checked again on each opening, because the reward depends on the time passed since the last
  // one and on the remote config.
  ShareButtonChooseLevel();
}

void HomeScene::OnClickBackToChooseLevel() {
  Show(homePanel, false);
  Show(chooseLevelPanel, true);
  ShareButtonChooseLevel();
  EventDispatcherExtension::PostEvent(this, EventID::GO_SELECT_LEVEL);
}

void HomeScene::OnClickHome() {
  if (GameController* gc = Controller()) gc->EnterHome();
  Show(homePanel, true);
  Show(chooseLevelPanel, false);
}

void HomeScene::OnClickSettings() {
  Show(settingsPanel, true);
  UpdateUISoundMusic();
  // Rewires the share button at each opening, so that it matches whether a reward is due right
  // now.
  InitSetting();
  EventDispatcherExtension::PostEvent(this, EventID::GO_SETTING);
}

void HomeScene::OnClickCloseSetting() { Show(settingsPanel, false); }

void HomeScene::OnClickReset() {
  if (GameController* gc = Controller()) gc->ResetLevel();
}

void HomeScene::OnClickHint() {
  GameController* gc = Controller();
  // Only a level being played can spend a hint; in any other state, or without a controller, the
  // panel for getting more hints opens.
  if (gc && gc->stateGame == StateGame::PLAYING)
    gc->UseHint(1, ReasonUseHint::Suggest);
  else
    MoreHintPanel::Setup();
}

void HomeScene::OnClickUseHintSkipLevel() {
  if (SkipBox* box = SkipBox::Setup()) box->Show();
}

void HomeScene::OnClickTask() { DailyRewardPanel::Setup(); }

void HomeScene::OnClickShop() { HintShopPanel::Setup(); }

void HomeScene::OnClickLanguage() {
  if (languagePanel) languagePanel->gameObject()->SetActive(true);
}

void HomeScene::OnClickBackgrounds() {
  // Built on first use and kept, so later clicks only show the same object again.
  if (!bgChooser_) {
    eng::GameObject* parent = tfPopupParent ? tfPopupParent.get() : gameObject();
    bgChooser_ = eng::Templates::Instantiate(world(), bgChooserTemplate, parent);
    if (!bgChooser_) return;  // the template reported why
  }
  bgChooser_->SetActive(true);
  // Moves it behind its siblings in the child list, so that it draws over them.
  bgChooser_->transform().SetAsLastSibling();
}

void HomeScene::SetOnOffSound() {
  MusicManager* m = MusicManager::Instance();
  // Zero means off and anything else means on, so a volume of 0.5 goes to 0 and then to 1, not
  // back to 0.5.
  m->SetSoundVolume(MusicManager::SoundVolume() == 0 ? 1 : 0);
  UpdateUISoundMusic();
}

void HomeScene::SetOnOffMusic() {
  MusicManager* m = MusicManager::Instance();
  // Worked out before the volume is set, since the same value then decides between resuming and
  // pausing.
  const float v = MusicManager::MusicVolume() == 0 ? 1 : 0;
  m->SetMusicVolume(v);
  if (v != 0)
    m->ResumeBGMusic();
  else
    m->PauseBGMusic();
  UpdateUISoundMusic();
}

void HomeScene::SetOnOffVibration() {
  DataManager::SetOnVibration(!DataManager::OnVibration());
  UpdateUISoundMusic();
}

void HomeScene::OnClickFeedback() { OpenLink(Config::LinkFeedback); }
void HomeScene::OnClickPolicy() { OpenLink(Config::LinkPolicy); }
void HomeScene::OnClickTerm() { OpenLink(Config::LinkTerm); }

void HomeScene::OnClickChooseLevel(int index) {
  if (GameController* gc = Controller()) gc->StartLevel(index);
}

// True means the caller must stop. That holds even when the notice box could not be built.
bool HomeScene::NoticeIfOffline() {
  if (eng::Platform::Get().device->IsInternetReachable()) return false;
  if (ConfirmBox* box = ConfirmBox::Setup())
    box->AddMessageYes(eng::Localization::Text("s_Noti"), eng::Localization::Text("s_NoConnect"),
                       nullptr);
  return true;
}

void HomeScene::OpenLink(const char* link) {
  if (NoticeIfOffline()) return;
  // A null or empty link is skipped without any message.
  if (link && *link) eng::Platform::Get().device->OpenURL(link);
}

// Operations for the other rooms.

void HomeScene::UpdateUI() {
  const std::string hints = std::to_string(DataManager::Hint());
  if (txtHint) txtHint->SetText(hints);
  if (txtHintHome) txtHintHome->SetText(hints);
}

void HomeScene::DisableAllPanel() {
  Show(settingsPanel, false);
  Show(chooseLevelPanel, false);
  Show(homePanel, false);
}

void HomeScene::ShowHand(eng::GameObject* target) {
  if (!hand || !target) return;
  hand->SetActive(true);
  hand->transform().SetPosition(target->transform().position());
  // Each call keeps its own hide; a newer call replaces only the stored handle.
  eng::Ref<eng::GameObject> h = hand;
  _disposeHand = eng::Timer::Once(gameObject(), kHandSeconds, [h] {
    if (h) h->SetActive(false);
  });
}

void HomeScene::SuggestHint() {
  // At the button that spends the hint, not at the counter beside it.
  if (hintButton)
    ShowHand(hintButton.get());
  else if (txtHint)
    ShowHand(txtHint->gameObject());
}

void HomeScene::DisableHand() {
  if (hand) hand->SetActive(false);
  _disposeHand.Dispose();
}

std::string HomeScene::FormatTimePlay(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  // Both parts stay within 0 to 59, so the text is five characters and fits the buffer. Whole
  // hours are dropped: 3725 seconds gives 62 minutes, 62 % 60 is 2, and the result is "02:05".
  const int64_t minutes = seconds / 60 % 60, secs = seconds % 60;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(secs));
  return buf;
}

void HomeScene::SetTimePlayUI(int64_t seconds) {
  if (txtTotalTimePlay) txtTotalTimePlay->SetText(FormatTimePlay(seconds));
}

void HomeScene::LoadLevelUI() {
  if (!contentLevelUI) return;
  eng::World& w = world();
  // Loops over a copy of the child list, because destroying children may change the original
  // during the loop.
  for (eng::GameObject* child : std::vector<eng::GameObject*>(contentLevelUI->children())) {
    child->SetActive(false);  // out of the grid and out of sight before it goes
    w.Destroy(child);
  }
  // Returns null when the template cannot be built or has no LevelButton; in the second case the
  // useless cell is destroyed again, so it takes no place in the grid.
  auto addCell = [&](int id) -> LevelButton* {
    eng::GameObject* cell = eng::Templates::Instantiate(w, levelBtnTemplate, contentLevelUI.get());
    if (!cell) return nullptr;
    cell->SetName("LevelButton_" + std::to_string(id));
    LevelButton* button = cell->GetComponent<LevelButton>();
    if (!button) {
      eng::Debug::LogError("HomeScene.LoadLevelUI: " + levelBtnTemplate + " has no LevelButton");
      w.Destroy(cell);
      return nullptr;
    }
    button->ID = id;
    return button;
  };
  static const DataLevels kNone;
  GameController* gc = Controller();
  // With no controller the empty catalogue is used, and the grid holds just the closing cell.
  const DataLevels& catalogue = gc ? gc->dataLevels() : kNone;
  for (const DataLevel& entry : catalogue.lsLevel)
    if (LevelButton* b = addCell(entry.ID))
      if (b->gameObject()->activeInHierarchy()) b->CheckState();
  // The last cell has no level behind it and carries ID 0.
  if (LevelButton* soon = addCell(0)) soon->CommingSoonLevel();
  // Comes after all cells exist, since the height is worked out from their number.
  FitLevelContent();
}

// The grid's content grows to hold every row, its top edge staying at the top of the view, so
// that a content offset of y shows the rows that start y units below the first.
void HomeScene::FitLevelContent() {
  // The caller has already checked that contentLevelUI is set; this method relies on it.
  eng::GameObject* content = contentLevelUI.get();
  auto* grid = content->GetComponent<eng::GridLayoutGroup>();
  eng::GameObject* anchor = content->parent();
  if (!grid || !anchor || !anchor->parent()) return;
  int cells = 0;
  // Cells that are hidden or waiting to be destroyed take no room. Without this test the old cells
  // that LoadLevelUI() has just dropped could still add rows.
  for (eng::GameObject* c : content->children()) cells += c->activeSelf() && !c->pendingDestroy();
  const int columns =
      grid->constraint == eng::GridLayoutGroup::FixedColumnCount && grid->constraintCount > 0
          ? grid->constraintCount
          : 4;
  // Rounds up so a partly filled row counts: with 4 columns, 12 cells give 15 / 4 = 3 rows and 13
  // cells give 16 / 4 = 4.
  const int rows = (cells + columns - 1) / columns;
  // There is one gap fewer than there are rows. With paddings of 10 and 10, 3 rows of 100 and a
  // spacing of 20, the height is 20 + 300 + 40 = 360; with no rows only the padding remains.
  const float height = grid->paddingTop + grid->paddingBottom + rows * grid->cellSize.y +
                       (rows > 0 ? (rows - 1) * grid->spacing.y : 0);
  eng::Transform& t = content->transform();
  t.SetSizeDelta({t.sizeDelta().x, height});
  const float view = anchor->parent()->transform().sizeDelta().y;
  eng::Transform& a = anchor->transform();
  // For a view of 800 and a height of 1200 this gives -200: the middle of the content lies 200
  // below the middle of the view, and its top, 600 higher, is at 400, the view's own top edge.
  a.SetLocalPosition(eng::Vec3{a.localPosition().x, (view - height) / 2, a.localPosition().z});
  grid->LayoutNow();
}

// Reads numbers up to the first piece that is not a whole number and keeps what it has: "7.
// 15.x.20" gives 7 and 15. An empty string gives an empty list, and a trailing dot just ends the
// reading.
std::vector<int> HomeScene::ParseLevelList(const std::string& list) {
  std::vector<int> levels;
  size_t start = 0;
  for (;;) {
    const size_t dot = list.find('.', start);
    std::string_view piece(list.data() + start,
                           (dot == std::string::npos ? list.size() : dot) - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so it is taken off first.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The end check rejects pieces such as "15a", of which only the front is a number; the error
    // code covers values too large for an int.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) break;
    levels.push_back(value);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return levels;
}

void HomeScene::CheckShowRate(int levelPass) {
  const std::string list = RemoteConfigController::GetStringConfig(
      StringHelper::ConfigRemote::LEVELS_SHOW_RATE, kDefaultLevelsShowRate);
  for (int level : ParseLevelList(list))
    if (level == levelPass) {
      Rate();
      // Stops at the first match, so a level listed twice asks only once.
      return;
    }
}

void HomeScene::Rate() {
  // Players who already gave five stars are not asked again.
  if (DataManager::IsRated_5_Star()) return;
  if (RateBox* box = RateBox::Setup()) box->Show();
}

void HomeScene::VibrateDevice() {
  if (DataManager::OnVibration()) eng::Platform::Get().device->Vibrate(kVibrateMs);
}

void HomeScene::OnClickShare(std::function<void()> action) {
  if (NoticeIfOffline()) return;
  // Stored after the offline check, so a share that never starts does not replace the pending
  // action.
  actionShareDone = std::move(action);
  eng::ShareRequest request;
  request.subject = eng::Localization::Text("lb_share_title_1");
  request.text = storeLink;
  // The result may arrive after the scene is gone, hence the reference instead of a captured this.
  eng::Ref<HomeScene> self(this);
  eng::Platform::Get().share->Share(request, [self](eng::ShareResult result) {
    if (HomeScene* home = self.get()) home->OnShareDone(result);
  });
}

void HomeScene::OnShareDone(eng::ShareResult result) {
  // The reward kept for this share runs once, and a later share starts without it.
  std::function<void()> done = std::move(actionShareDone);
  // A moved-from std::function has an unspecified state, so it is cleared explicitly.
  actionShareDone = nullptr;
  // A cancelled share drops its action without running it, while one that ended as a copy counts
  // as done and still earns the reward.
  if (result == eng::ShareResult::Cancelled) return;
  if (result == eng::ShareResult::Copied) ToastNotice::ShowKey(kCopiedKey);
  if (done) done();
}

bool HomeScene::ShareRewardAvailable() {
  // Defaults to false, so without a configured value no share is rewarded.
  if (!RemoteConfigController::GetBoolConfig(StringHelper::ConfigRemote::ON_OFF_SHARE_ADD_HINT,
                                             false))
    return false;
  const int64_t since =
      TimeManager::CaculateTime(DataManager::TimeLastShareAddHint(), corelinks::SecureNow());
  // The reward is due again as soon as the elapsed time equals the delay.
  return since >= DataManager::TimeDelayShareAddHint();
}

void HomeScene::GiveShareReward(bool fromSettings) {
  DataManager::AddHint(1);
  if (RewardReceivedBox* box = RewardReceivedBox::Setup()) box->ShowByWatchVideo(1);
  // Starts the waiting time anew; ShareRewardAvailable() measures from this moment.
  DataManager::SetTimeLastShareAddHint(corelinks::SecureNow());
  // The settings button stays visible and only loses its reward mark and pulse, while the one in
  // the level list is there for the reward alone and disappears.
  if (fromSettings) {
    Show(addHintShareObj, false);
    if (shareBtn) StopPulse(shareBtn->gameObject());
  } else if (shareChooseLevelBtn) {
    StopPulse(shareChooseLevelBtn->gameObject());
    shareChooseLevelBtn->gameObject()->SetActive(false);
  }
}

void HomeScene::InitSetting() {
  if (!shareBtn) return;
  // Drops the listener from the previous opening; otherwise one tap would start several shares.
  shareBtn->onClick.RemoveAllListeners();
  eng::GameObject* btn = shareBtn->gameObject();
  if (ShareRewardAvailable()) {
    Show(addHintShareObj, true);
    Pulse(btn, 1, 1.1f);
    shareBtn->onClick.AddListener([this] { OnClickShare([this] { GiveShareReward(true); }); });
  } else {
    Show(addHintShareObj, false);
    StopPulse(btn);
    // Sharing still works when no reward is due; the share then simply has no action to run.
    shareBtn->onClick.AddListener([this] { OnClickShare(nullptr); });
  }
}

void HomeScene::ShareButtonChooseLevel() {
  if (!shareChooseLevelBtn) return;
  eng::GameObject* btn = shareChooseLevelBtn->gameObject();
  // Unlike the settings button, this one is hidden when there is nothing to earn.
  if (!ShareRewardAvailable()) {
    btn->SetActive(false);
    return;
  }
  btn->SetActive(true);
  Pulse(btn, 0.9f, 1);
  shareChooseLevelBtn->onClick.RemoveAllListeners();
  shareChooseLevelBtn->onClick.AddListener(
      [this] { OnClickShare([this] { GiveShareReward(false); }); });
}

void HomeScene::UpdateUISoundMusic() {
  auto set = [](eng::Ref<eng::Image>& img, const std::vector<std::string>& sprites,
                eng::Ref<OnOffSwitch>& sw, bool on) {
    // Sprite 0 shows the off state and sprite 1 the on state; if the list is too short the image
    // keeps its picture.
    const size_t i = on ? 1 : 0;
    if (img && i < sprites.size()) img->SetSprite(sprites[i]);
    if (sw) sw->SetOn(on);
  };
  set(imgSound, sprSound, switchSound, MusicManager::SoundVolume() != 0);
  set(imgMusic, sprMusic, switchMusic, MusicManager::MusicVolume() != 0);
  set(imgVibration, sprVibration, switchVibration, DataManager::OnVibration());
}

void HomeScene::ReloadFlag() {
  eng::Localization& loc = world().Get<eng::Localization>();
  // The language's own identifier serves as the text key, so the label is looked up like any other
  // localized text.
  if (languageText) languageText->SetText(loc.Get(loc.language()));
  EventDispatcherExtension::PostEvent(this, EventID::CHANGE_LANGUAGE);
}

// Each press undoes one layer, the topmost first, so the order of the tests matters: with the
// settings open over the home panel, the first press closes the settings and the second brings up
// the quit box.
void HomeScene::OnBaseBack() {
  // The lists opened from the settings go first, as if closed by their own buttons.
  if (Shown(bgChooser_)) {
    Show(bgChooser_, false);
  } else if (languagePanel && languagePanel->gameObject()->activeInHierarchy()) {
    // Goes through the panel's own dismiss handler rather than hiding the object directly.
    languagePanel->OnClickDismiss();
  } else if (Shown(settingsPanel)) {
    Show(settingsPanel, false);
  } else if (Shown(chooseLevelPanel) || Shown(homePanel)) {
    QuitBox::Setup();
  } else {
    // With none of the panels showing, Back leads to the level list instead of the quit box.
    Show(chooseLevelPanel, true);
  }
}

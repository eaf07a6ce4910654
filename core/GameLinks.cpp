/*
 * Passes the game core's requests on to the home scene, panels, effects and popups. Most functions
 * look up a home scene with Home and hand it to Reach, which either lets the real call through or
 * logs it and adds its text to the list behind NotedCalls. That list belongs to the current world.
 * The parent lookups, ShakeOnNextWrong, NudgeEffect and the two update functions do not use this
 * gate and note nothing.
 */
#include "core/GameLinks.h"

#include "core/GameController.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "panels/CongratulationPanel.h"
#include "panels/HintPanel.h"
#include "panels/MoreHintPanel.h"
#include "panels/WrongRightEffect.h"
#include "services/UpdateCheck.h"
#include "shell/ConfirmBox.h"
#include "shell/DailyRewardPanel.h"
#include "shell/HomeScene.h"
#include "shell/MusicManager.h"
#include "shell/RewardLuckyBox.h"
#include "shell/RewardLuckyGame.h"
#include "shell/UpdateNewVersionBox.h"

namespace gamelinks {

namespace {

// The default constructor serves the static fallback in NotedCalls, which has no world to give.
struct NotedLog {
  NotedLog() = default;
  explicit NotedLog(eng::World&) {}
  std::vector<std::string> calls;
};

// The controller's own reference wins; the current home scene is asked for only while that
// reference is empty.
HomeScene* Home(GameController& gc) {
  return gc.HomeScene ? gc.HomeScene.get() : HomeScene::Current();
}
// For calls that are given no controller. It goes through the current controller where there is
// one, so both overloads then settle on the same scene.
HomeScene* Home() {
  GameController* gc = GameController::Instance();
  return gc ? Home(*gc) : HomeScene::Current();
}

// True when the real class can be reached; otherwise the call is noted.
bool Reach(HomeScene* home, std::string call) {
  if (home) return true;
  eng::Debug::Log("GameLinks (no home scene): " + call);
  // The text is moved into the list last, because the log line above still needs it.
  NotedCalls().push_back(std::move(call));
  return false;
}

}  // namespace

std::vector<std::string>& NotedCalls() {
  if (eng::World* w = eng::World::Current()) return w->Get<NotedLog>().calls;
  // Shared by all calls made while no world is current, and kept until the program ends.
  static NotedLog fallback;
  return fallback.calls;
}

// Without a home scene, levels and popups go under the controller's own object.
eng::GameObject* LevelParent(GameController& gc) {
  // A home scene whose tfLevelParent is unset takes the same fallback.
  HomeScene* h = Home(gc);
  return h && h->tfLevelParent ? h->tfLevelParent.get() : gc.gameObject();
}
eng::GameObject* PopupParent(GameController& gc) {
  HomeScene* h = Home(gc);
  return h && h->tfPopupParent ? h->tfPopupParent.get() : gc.gameObject();
}
void HomeUpdateUI(GameController& gc) {
  // Reach tests h inside the condition, so the call behind it never runs on a null home scene.
  if (HomeScene* h = Home(gc); Reach(h, "HomeScene.UpdateUI")) h->UpdateUI();
}
void HomeDisableAllPanel(GameController& gc) {
  if (HomeScene* h = Home(gc); Reach(h, "HomeScene.DisableAllPanel")) h->DisableAllPanel();
}
void HomeDisableHand(GameController& gc) {
  if (HomeScene* h = Home(gc); Reach(h, "HomeScene.DisableHand")) h->DisableHand();
}
void HomeShowHand(GameController& gc, eng::GameObject* target) {
  HomeScene* h = Home(gc);
  // The text is put together before Reach decides, so a null target needs its own wording here.
  // ShowHand still receives the null.
  if (Reach(h, "HomeScene.ShowHand " + (target ? target->name() : std::string("(none)"))))
    h->ShowHand(target);
}
void HomeSuggestHint(GameController& gc) {
  if (HomeScene* h = Home(gc); Reach(h, "HomeScene.SuggestHint")) h->SuggestHint();
}
void HomeSetTimePlayUI(GameController& gc, int64_t seconds) {
  HomeScene* h = Home(gc);
  if (Reach(h, "HomeScene.SetTimePlayUI " + std::to_string(seconds))) h->SetTimePlayUI(seconds);
}
void HomeLoadLevelUI(GameController& gc) {
  if (HomeScene* h = Home(gc); Reach(h, "HomeScene.LoadLevelUI")) h->LoadLevelUI();
}
void HomeCheckShowRate(GameController& gc, int levelPass) {
  HomeScene* h = Home(gc);
  if (Reach(h, "HomeScene.CheckShowRate " + std::to_string(levelPass))) h->CheckShowRate(levelPass);
}
void HomeVibrateDevice(GameController& gc) {
  if (HomeScene* h = Home(gc); Reach(h, "HomeScene.VibrateDevice")) h->VibrateDevice();
}

void OpenMoreHintPanel() {
  // Home() only answers whether the shell is present; the panel is opened through its own static
  // Setup.
  if (Reach(Home(), "MoreHintPanel.Setup")) MoreHintPanel::Setup();
}
void OpenCongratulationPanel(const std::string& tips) {
  if (Reach(Home(), "CongratulationPanel.Setup " + tips)) CongratulationPanel::Setup(tips);
}
void OpenHintPanel(const std::string& hint) {
  if (Reach(Home(), "HintPanel.Setup " + hint)) HintPanel::Setup(hint);
}
void PlayWrongEffect() {
  // Passing the gate does not promise an effect object: without an instance the call ends here and
  // is not noted.
  if (Reach(Home(), "WrongRightEffect.Wrong"))
    if (WrongRightEffect* fx = WrongRightEffect::Instance()) fx->Wrong();
}
// Must come before the PlayWrongEffect it is meant for. Without an effect instance the request is
// dropped.
void ShakeOnNextWrong(eng::GameObject* go) {
  if (WrongRightEffect* fx = WrongRightEffect::Instance()) fx->ShakeOnNextWrong(go);
}
void PlayRightEffect() {
  if (Reach(Home(), "WrongRightEffect.Right"))
    if (WrongRightEffect* fx = WrongRightEffect::Instance()) fx->Right();
}
void NudgeEffect(eng::GameObject* go) {
  if (WrongRightEffect* fx = WrongRightEffect::Instance()) fx->Nudge(go);
}

void OpenDailyRewardPanel() {
  if (Reach(Home(), "DailyRewardPanel.Setup")) DailyRewardPanel::Setup();
}
void LuckyGameInitState(GameController& gc) {
  // The gate comes first, so a missing home scene is noted even when the controller has no
  // rewardLuckyGame.
  if (!Reach(Home(gc), "RewardLuckyGame.InitState")) return;
  if (RewardLuckyGame* r = gc.rewardLuckyGame.get()) r->InitState();
}
void OpenLuckyBoxClaim() {
  if (Reach(Home(), "RewardLuckyBox.ShowClaim"))
    if (RewardLuckyBox* b = RewardLuckyBox::Setup()) b->ShowClaim();
}
void OpenLuckyBox() {
  if (Reach(Home(), "RewardLuckyBox.Show"))
    if (RewardLuckyBox* b = RewardLuckyBox::Setup()) b->Show();
}
void PlayWinSound() {
  if (Reach(Home(), "MusicManager.PlayWinSound"))
    if (MusicManager* m = MusicManager::Instance()) m->PlayWinSound();
}
void ShowNotice(const std::string& titleKey, const std::string& messageKey) {
  // The note carries the keys and not the translated texts, so it reads the same in every
  // language.
  if (Reach(Home(), "ConfirmBox " + titleKey + " " + messageKey))
    if (ConfirmBox* box = ConfirmBox::Setup())
      box->AddMessageYes(eng::Localization::Text(titleKey), eng::Localization::Text(messageKey),
                         nullptr);
}
void StartUpdateCheck(GameController& gc) { UpdateCheck::Start(gc); }
// The box needs no home scene: a required update must show wherever the game is.
void OpenUpdateBox(const UpdateStatus& updateData) {
  if (UpdateNewVersionBox* box = UpdateNewVersionBox::Setup()) box->Show(updateData);
}

}  // namespace gamelinks

#include "core/GameLinks.h"

#include "core/GameController.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "shell/DailyRewardPanel.h"
#include "shell/HomeScene.h"
#include "shell/MusicManager.h"
#include "shell/RewardLuckyBox.h"
#include "shell/RewardLuckyGame.h"
#include "shell/UpdateNewVersionBox.h"
#include "services/UpdateCheck.h"

namespace gamelinks {

namespace {

struct StandInLog {
  StandInLog() = default;
  explicit StandInLog(eng::World&) {}
  std::vector<std::string> calls;
};

void StandIn(std::string call) {
  eng::Debug::Log("GameLinks stand-in: " + call);
  StandInCalls().push_back(std::move(call));
}

// The main scene's home scene: calls reach the real classes there; elsewhere (tests of the game
// core alone) they are only noted.
HomeScene* Home() { return HomeScene::Current(); }

}  // namespace

std::vector<std::string>& StandInCalls() {
  if (eng::World* w = eng::World::Current()) return w->Get<StandInLog>().calls;
  static StandInLog fallback;
  return fallback.calls;
}

// Without a home scene, levels and popups go under the controller's own object.
eng::GameObject* LevelParent(GameController& gc) {
  HomeScene* h = Home();
  return h && h->tfLevelParent ? h->tfLevelParent.get() : gc.gameObject();
}
eng::GameObject* PopupParent(GameController& gc) {
  HomeScene* h = Home();
  return h && h->tfPopupParent ? h->tfPopupParent.get() : gc.gameObject();
}
void HomeUpdateUI(GameController&) {
  StandIn("HomeScene.UpdateUI");
  if (HomeScene* h = Home()) h->UpdateUI();
}
void HomeDisableAllPanel(GameController&) {
  StandIn("HomeScene.DisableAllPanel");
  if (HomeScene* h = Home()) h->DisableAllPanel();
}
void HomeDisableHand(GameController&) {
  StandIn("HomeScene.DisableHand");
  if (HomeScene* h = Home()) h->DisableHand();
}
void HomeShowHand(GameController&, eng::GameObject* target) {
  StandIn("HomeScene.ShowHand " + (target ? target->name() : std::string("(none)")));
  if (HomeScene* h = Home()) h->ShowHand(target);
}
void HomeSuggestHint(GameController&) {
  StandIn("HomeScene.SuggestHint");
  if (HomeScene* h = Home()) h->SuggestHint();
}
void HomeSetTimePlayUI(GameController&, int64_t seconds) {
  StandIn("HomeScene.SetTimePlayUI " + std::to_string(seconds));
  if (HomeScene* h = Home()) h->SetTimePlayUI(seconds);
}
void HomeLoadLevelUI(GameController&) {
  StandIn("HomeScene.LoadLevelUI");
  if (HomeScene* h = Home()) h->LoadLevelUI();
}
void HomeCheckShowRate(GameController&, int levelPass) {
  StandIn("HomeScene.CheckShowRate " + std::to_string(levelPass));
  if (HomeScene* h = Home()) h->CheckShowRate(levelPass);
}
void HomeVibrateDevice(GameController&) {
  StandIn("HomeScene.VibrateDevice");
  if (HomeScene* h = Home()) h->VibrateDevice();
}

void OpenMoreHintPanel() { StandIn("MoreHintPanel.Setup"); }
void OpenCongratulationPanel(const std::string& tips) {
  StandIn("CongratulationPanel.Setup " + tips);
}
void OpenHintPanel(const std::string& hint) { StandIn("HintPanel.Setup " + hint); }
void PlayWrongEffect() { StandIn("WrongRightEffect.Wrong"); }
void PlayRightEffect() { StandIn("WrongRightEffect.Right"); }

void OpenDailyRewardPanel() {
  StandIn("DailyRewardPanel.Setup");
  if (Home()) DailyRewardPanel::Setup();
}
void LuckyGameInitState(GameController& gc) {
  StandIn("RewardLuckyGame.InitState");
  if (Home())
    if (auto* r = gc.rewardLuckyGame ? gc.rewardLuckyGame.get()
                                     : gc.world().FindObjectOfType<RewardLuckyGame>(true))
      r->InitState();
}
void OpenLuckyBoxClaim() {
  StandIn("RewardLuckyBox.ShowClaim");
  if (Home())
    if (RewardLuckyBox* b = RewardLuckyBox::Setup()) b->ShowClaim();
}
void OpenLuckyBox() {
  StandIn("RewardLuckyBox.Show");
  if (Home())
    if (RewardLuckyBox* b = RewardLuckyBox::Setup()) b->Show();
}
void PlayWinSound() {
  StandIn("MusicManager.PlayWinSound");
  if (Home()) MusicManager::Instance()->PlayWinSound();
}
void ShowNotice(const std::string& titleKey, const std::string& messageKey) {
  StandIn("ConfirmBox " + titleKey + " " + messageKey);
}
void StartUpdateCheck(GameController& gc) {
  StandIn("UpdateCheck.GetDataUpdateVersion");
  UpdateCheck::Start(gc);
}
void OpenUpdateBox(const UpdateStatus& updateData) {
  StandIn("UpdateNewVersionBox.Show " + std::to_string(updateData.status) + " " +
          std::to_string(updateData.version));
  if (UpdateNewVersionBox* box = UpdateNewVersionBox::Setup()) box->Show(updateData);
}

}  // namespace gamelinks

#include "core/GameLinks.h"

#include "core/GameController.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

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

}  // namespace

std::vector<std::string>& StandInCalls() {
  if (eng::World* w = eng::World::Current()) return w->Get<StandInLog>().calls;
  static StandInLog fallback;
  return fallback.calls;
}

// Until the home scene exists, levels and popups go under the controller's own object.
eng::GameObject* LevelParent(GameController& gc) { return gc.gameObject(); }
eng::GameObject* PopupParent(GameController& gc) { return gc.gameObject(); }
void HomeUpdateUI(GameController&) { StandIn("HomeScene.UpdateUI"); }
void HomeDisableAllPanel(GameController&) { StandIn("HomeScene.DisableAllPanel"); }
void HomeDisableHand(GameController&) { StandIn("HomeScene.DisableHand"); }
void HomeShowHand(GameController&, eng::GameObject* target) {
  StandIn("HomeScene.ShowHand " + (target ? target->name() : std::string("(none)")));
}
void HomeSuggestHint(GameController&) { StandIn("HomeScene.SuggestHint"); }
void HomeSetTimePlayUI(GameController&, int64_t seconds) {
  StandIn("HomeScene.SetTimePlayUI " + std::to_string(seconds));
}
void HomeLoadLevelUI(GameController&) { StandIn("HomeScene.LoadLevelUI"); }
void HomeCheckShowRate(GameController&, int levelPass) {
  StandIn("HomeScene.CheckShowRate " + std::to_string(levelPass));
}
void HomeVibrateDevice(GameController&) { StandIn("HomeScene.VibrateDevice"); }

void OpenMoreHintPanel() { StandIn("MoreHintPanel.Setup"); }
void OpenCongratulationPanel(const std::string& tips) {
  StandIn("CongratulationPanel.Setup " + tips);
}
void OpenHintPanel(const std::string& hint) { StandIn("HintPanel.Setup " + hint); }
void PlayWrongEffect() { StandIn("WrongRightEffect.Wrong"); }
void PlayRightEffect() { StandIn("WrongRightEffect.Right"); }

void OpenDailyRewardPanel() { StandIn("DailyRewardPanel.Setup"); }
void LuckyGameInitState(GameController&) { StandIn("RewardLuckyGame.InitState"); }
void OpenLuckyBoxClaim() { StandIn("RewardLuckyBox.ShowClaim"); }
void OpenLuckyBox() { StandIn("RewardLuckyBox.Show"); }
void PlayWinSound() { StandIn("MusicManager.PlayWinSound"); }
void ShowNotice(const std::string& titleKey, const std::string& messageKey) {
  StandIn("ConfirmBox " + titleKey + " " + messageKey);
}
void StartUpdateCheck(GameController&) { StandIn("UpdateCheck.GetDataUpdateVersion"); }

}  // namespace gamelinks

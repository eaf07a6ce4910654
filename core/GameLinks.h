#pragma once
// Where the game core calls the classes of the shell and the panels (the home scene and HUD, the
// panels, the reward popups, audio, notices). With the main scene running every call reaches the
// real class; the game core on its own (no home scene: its tests, tools) only notes each call in
// NotedCalls and the developer log.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class World;
}  // namespace eng
class GameController;
struct UpdateStatus;

namespace gamelinks {

// Home scene and HUD.
eng::GameObject* LevelParent(GameController& gc);
eng::GameObject* PopupParent(GameController& gc);
void HomeUpdateUI(GameController& gc);
void HomeDisableAllPanel(GameController& gc);
void HomeDisableHand(GameController& gc);
void HomeShowHand(GameController& gc, eng::GameObject* target);
void HomeSuggestHint(GameController& gc);
void HomeSetTimePlayUI(GameController& gc, int64_t seconds);
void HomeLoadLevelUI(GameController& gc);
void HomeCheckShowRate(GameController& gc, int levelPass);
void HomeVibrateDevice(GameController& gc);

// In-level panels and effects.
void OpenMoreHintPanel();
void OpenCongratulationPanel(const std::string& tips);
void OpenHintPanel(const std::string& hint);
void PlayWrongEffect();
// The next wrong effect shakes go (null: what was tapped, as usual).
void ShakeOnNextWrong(eng::GameObject* go);
void PlayRightEffect();
// A shake of go that is not an answer: no buzz, no burst, nothing counted.
void NudgeEffect(eng::GameObject* go);

// Rewards, audio, notices, update check.
void OpenDailyRewardPanel();
void LuckyGameInitState(GameController& gc);
void OpenLuckyBoxClaim();
void OpenLuckyBox();
void PlayWinSound();
void ShowNotice(const std::string& titleKey, const std::string& messageKey);
void StartUpdateCheck(GameController& gc);
void OpenUpdateBox(const UpdateStatus& updateData);

// The calls noted in the current world without a home scene, oldest first ("MoreHintPanel.Setup").
std::vector<std::string>& NotedCalls();

}  // namespace gamelinks

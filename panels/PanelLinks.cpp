/*
 * Helpers that look up the current world, ad controller or home scene at the moment of the call
 * and do nothing, or return null, when it is absent. Hint payouts go through GrantHints;
 * GrantShareHint builds on it by hiding the button and storing the secure time that restarts the
 * waiting period.
 */
#include "panels/PanelLinks.h"

#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "core/DataManager.h"
#include "engine/ui/Button.h"
#include "services/AdsController.h"
#include "services/RemoteConfigController.h"
#include "shell/HomeScene.h"
#include "shell/RewardReceivedBox.h"

namespace panels {

eng::GameObject* PopupParent() {
  eng::World* w = eng::World::Current();
  return w ? BaseBox::PopupParent(*w) : nullptr;
}

void ShowVideoReward(std::function<void()> actionReward, std::function<void()> actionNotLoadedVideo,
                     std::function<void()> actionClose, ActionWatchVideo reason) {
  // Without an ad controller none of the three callbacks runs, so a caller must not wait for one.
  if (AdsController* ads = AdsController::Instance())
    ads->ShowVideoReward(std::move(actionReward), std::move(actionNotLoadedVideo),
                         std::move(actionClose), reason);
}

bool RemoteBool(const char* key, bool defaultValue) {
  return RemoteConfigController::GetBoolConfig(key, defaultValue);
}

void GrantHints(int value) {
  // Credited before the box is looked up, so a missing box costs only the display.
  DataManager::AddHint(value);
  if (RewardReceivedBox* box = RewardReceivedBox::Setup()) box->ShowByWatchVideo(value);
}

bool ShareAddHintOffered() { return HomeScene::ShareRewardAvailable(); }

void GrantShareHint(eng::Button* shareBtn) {
  GrantHints(1);
  if (shareBtn) shareBtn->gameObject()->SetActive(false);
  DataManager::SetTimeLastShareAddHint(corelinks::SecureNow());
}

void BindShare(eng::Button* button, std::function<void()> onShared) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([onShared = std::move(onShared)] {
    // Looked up at the click, so the listener keeps no scene pointer.
    if (HomeScene* home = HomeScene::Current()) home->OnClickShare(onShared);
  });
}

}  // namespace panels

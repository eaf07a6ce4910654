/*
 * Opens a pooled panel whose button requests a rewarded video; the reward callback adds one hint
 * and shows it in a separate box.
 */
#include "shell/HintShopPanel.h"

#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "services/AdsController.h"
#include "shell/RewardReceivedBox.h"

QV_REGISTER_COMPONENT(HintShopPanel);

namespace {
constexpr const char* kTemplate = "UI/Panel_Shop";
}

void HintShopPanel::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("watchVideoBtn", watchVideoBtn);
}

HintShopPanel* HintShopPanel::Setup() { return SetupPooledBox<HintShopPanel>(kTemplate); }

void HintShopPanel::OnStart() {
  BaseBox::OnStart();
  SetOnlyListener(watchVideoBtn.get(), [this] { OnClickWatchVideo(); });
}

void HintShopPanel::OnClickWatchVideo() {
  AdsController* ads = AdsController::Instance();
  if (!ads) {
    eng::Debug::LogWarning("HintShopPanel: no reward-video facade in this world");
    return;
  }
  // The callbacks capture nothing of the panel, so they still work if it is gone when the video
  // ends.
  ads->ShowVideoReward(
      [] {
        eng::Debug::Log("Claim watch ad");
        // Added before the box is requested, so the hint counts even if Setup() returns null.
        DataManager::AddHint(1);
        if (RewardReceivedBox* box = RewardReceivedBox::Setup()) box->ShowByWatchVideo(1);
      },
      nullptr, [] { eng::Debug::Log("Skip video"); }, ActionWatchVideo::AddHint_InShop);
}

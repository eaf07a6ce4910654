#include "shell/RewardLuckyBox.h"

#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "core/DataManager.h"
#include "engine/scene/World.h"
#include "shell/RewardReceivedBox.h"

QV_REGISTER_COMPONENT(RewardLuckyBox);

RewardLuckyBox* RewardLuckyBox::Setup() {
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  RewardLuckyBox* box = PooledBox<RewardLuckyBox>(*w, PopupPaths::REWARDLUCKYBOX, nullptr);
  if (box) box->gameObject()->SetActive(true);
  return box;
}

void RewardLuckyBox::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("btnClaim", btnClaim);
  f.Field("btnWatchVideo", btnWatchVideo);
  f.Field("hintRandomObj", hintRandomObj);
  f.Method("OnClickClaim", [this] { OnClickClaim(); });
}

void RewardLuckyBox::OnStart() {
  SmallBoxOnStart();
  SetOnlyListener(btnClaim.get(), [this] { OnClickClaim(); });
}

void RewardLuckyBox::OfferClaim() {
  SetActive(btnClaim.get(), true);
  SetActive(btnWatchVideo.get(), false);
}

void RewardLuckyBox::Show() {
  BaseBox::Show();
  OfferClaim();
  DataManager::SetTimeOpenRewardLucky(corelinks::SecureNow());
  actionClaim = nullptr;
  luckyPosition = LuckyPosition::EndGame;
  SetActive(hintRandomObj, false);
}

void RewardLuckyBox::ShowClaim() {
  OfferClaim();
  DataManager::SetTimeOpenRewardLucky(corelinks::SecureNow());
  actionClaim = nullptr;
  SetActive(hintRandomObj, false);
}

void RewardLuckyBox::ShowRewardNotEndGame(std::function<void()> action) {
  OfferClaim();
  actionClaim = std::move(action);
  luckyPosition = LuckyPosition::InGame;
  SetActive(hintRandomObj, false);
}

void RewardLuckyBox::OnClickClaim() {
  CloseCurrentBox();
  DataManager::AddHint(1);
  if (RewardReceivedBox* box = RewardReceivedBox::Setup()) box->ShowByWatchVideo(1);
  if (auto action = std::move(actionClaim)) {
    actionClaim = nullptr;
    action();
  }
}

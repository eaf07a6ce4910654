/*
 * Sells a level skip for hints, or offers ways to earn them when the player has too few. OnStart
 * picks between the two states from the current hint count, and ActionReward runs it again so that
 * a watched video can unlock the skip at once. OpenShop leaves for the hint shop and arranges the
 * return to this box.
 */
#include "panels/SkipBox.h"

#include "core/Constants.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/core/Log.h"
#include "panels/PanelLinks.h"
#include "services/AdsController.h"
#include "shell/BackObj.h"
#include "shell/HintShopPanel.h"

QV_REGISTER_COMPONENT(SkipBox);

void SkipBox::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("watchVideoBtn", watchVideoBtn);
  f.Field("storeBtn", storeBtn);
  f.Field("skipBtn", skipBtn);
  f.Field("addHintObj", addHintObj);
  f.Method("OnClickWatchVideo", [this] { OnClickWatchVideo(); });
  f.Method("OpenShop", [this] { OpenShop(); });
}

eng::GameObject* SkipBox::instance() {
  SkipBox* box = panels::ExistingBox<SkipBox>();
  return box ? box->gameObject() : nullptr;
}

SkipBox* SkipBox::Setup() {
  SkipBox* box =
      panels::SetupBox<SkipBox>(PopupPaths::SKIP_BOX, nullptr, [](SkipBox* b) { b->Init(); });
  if (box) box->gameObject()->SetActive(true);
  return box;
}

void SkipBox::Init() {
  // The skip button is not wired here; OnStart does that when the player can pay.
  SetOnlyListener(watchVideoBtn.get(), [this] { OnClickWatchVideo(); });
  SetOnlyListener(storeBtn.get(), [this] { OpenShop(); });
}

void SkipBox::OnStart() {
  BaseBox::OnStart();
  eng::Button* skip = skipBtn.get();
  eng::GameObject* addHint = addHintObj.get();
  // With 1 hint the skip button is hidden; one video adds 1, and the rerun then finds 2 and shows
  // it.
  if (DataManager::Hint() < kSkipPrice) {
    if (skip) skip->gameObject()->SetActive(false);
    if (addHint) addHint->SetActive(true);
    return;
  }
  if (addHint) addHint->SetActive(false);
  if (!skip) return;
  skip->gameObject()->SetActive(true);
  // OnStart can run many times on the pooled box; without clearing, one click would spend the
  // price once per run.
  skip->onClick.RemoveAllListeners();
  skip->onClick.AddListener([this] {
    if (BackObj* back = backObj.get()) back->DoOff();
    if (GameController* gc = GameController::Instance())
      gc->UseHint(kSkipPrice, ReasonUseHint::SkipLevel);
  });
}

void SkipBox::ActionDoOff() {
  BaseBox::ActionDoOff();
  // Not cleared after running, so it fires on each close until someone replaces it.
  if (moreActionOff) moreActionOff();
  ShrinkMainPanel();
}

void SkipBox::OnClickWatchVideo() { panels::ShowVideoFor(this, ActionWatchVideo::SkipPopup); }

void SkipBox::ActionReward() {
  panels::GrantHints(kVideoReward);
  OnStart();
}

void SkipBox::ActionSkip() { eng::Debug::Log("Skip video"); }

void SkipBox::OpenShop() {
  if (BackObj* back = backObj.get()) back->DoOff();
  HintShopPanel* shop = HintShopPanel::Setup();
  // This box has already been told to close, so without a shop neither is left open.
  if (!shop) return;
  // One return per visit: the shop clears its one-shot close action after running it.
  shop->actionCloseBase = [] {
    // Fetches the box anew instead of capturing this, so the shop holds no pointer to it.
    if (SkipBox* box = SkipBox::Setup()) box->Show();
  };
}

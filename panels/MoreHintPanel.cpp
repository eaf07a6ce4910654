/*
 * Offers ways to get more hints: the shop, a video or sharing. The shop and video buttons are
 * connected in Start, while the share button is decided afresh in OnStart, because whether sharing
 * earns a hint can change between openings.
 */
#include "panels/MoreHintPanel.h"

#include "core/Constants.h"
#include "core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "panels/PanelLinks.h"
#include "services/AdsController.h"
#include "shell/HintShopPanel.h"

QV_REGISTER_COMPONENT(MoreHintPanel);

void MoreHintPanel::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("btShop", btShop);
  f.Field("btWatchAds", btWatchAds);
  f.Field("shareBtn", shareBtn);
  f.Method("OnClickShop", [this] { OnClickShop(); });
  f.Method("OnClickWatchVideo", [this] { OnClickWatchVideo(); });
}

MoreHintPanel* MoreHintPanel::instance() { return panels::ExistingBox<MoreHintPanel>(); }

MoreHintPanel* MoreHintPanel::Setup() {
  MoreHintPanel* panel =
      panels::SetupBox<MoreHintPanel>(PopupPaths::PANEL_MORE_HINT, nullptr, [](MoreHintPanel*) {});
  if (panel) panel->Show();
  return panel;
}

void MoreHintPanel::Start() {
  BaseBox::Start();
  if (eng::Button* b = btShop.get()) b->onClick.AddListener([this] { OnClickShop(); });
  if (eng::Button* b = btWatchAds.get()) b->onClick.AddListener([this] { OnClickWatchVideo(); });
}

void MoreHintPanel::OnStart() {
  BaseBox::OnStart();
  eng::Button* share = shareBtn.get();
  if (!share) return;
  const bool offered = panels::ShareAddHintOffered();
  // When sharing earns nothing the button is hidden and left unbound; there is no plain share
  // button to take its place as on the win panel.
  share->gameObject()->SetActive(offered);
  if (offered) {
    eng::Ref<eng::Button> ref(share);
    panels::BindShare(share, [ref] { panels::GrantShareHint(ref.get()); });
  }
}

void MoreHintPanel::OnClickShop() {
  // The event goes out before the shop is set up, and this panel is not closed here.
  EventDispatcher::Instance()->PostEvent(EventID::GO_SHOP);
  HintShopPanel::Setup();
}

void MoreHintPanel::OnClickWatchVideo() {
  panels::ShowVideoFor(this, ActionWatchVideo::AddHint_PopupMoreHint);
}

// Adds one hint per call, the same amount as the win panel's video.
void MoreHintPanel::ActionReward() {
  eng::Debug::Log("Claim watch ad");
  panels::GrantHints(1);
}

void MoreHintPanel::ActionSkip() { eng::Debug::Log("Skip video"); }

/*
 * Builds the reward calendar from the saved day, the claimed-today flag and the configured
 * amounts, and wires the panel's buttons to the one cell that can be claimed. A claim goes through
 * DailyRewardItem, which checks that it is allowed, lets RewardItem add the hints and mark the
 * cell, then records the day and posts an event. The panel closes itself on that event, and a
 * separate box shows the amount received.
 */
#include "shell/DailyRewardPanel.h"

#include "core/Constants.h"
#include "core/DataLevels.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "services/AdsController.h"
#include "shell/RewardReceivedBox.h"

QV_REGISTER_COMPONENT(RewardItem);
QV_REGISTER_COMPONENT(DailyRewardItem);
QV_REGISTER_COMPONENT(DailyRewardPanel);

void RewardItem::Describe(eng::Fields& f) {
  f.Field("ID", ID);
  f.Field("btClaim", btClaim);
  f.Optional("btClaim");
  f.Field("txtName", txtName);
  f.Field("txtValue", txtValue);
  f.Field("imgBG", imgBG);
  f.Field("sprCanClaim", sprCanClaim);
  f.Field("sprNotClaim", sprNotClaim);
  f.Field("gojClaimed", gojClaimed);
  f.Optional("gojClaimed");
  f.Field("anim", anim);
  f.Optional("anim");
  f.Field("canClaimObj", canClaimObj);
  f.Optional("canClaimObj");
}

void RewardItem::OnStartItem() {
  if (eng::Button* b = btClaim.get()) b->onClick.AddListener([this] { Claim(); });
}

void RewardItem::InitData(const std::string& _name, int _value, StateRewardItem _state) {
  nameItem = _name;
  valueItem = _value;
  state = _state;
  UpdateUI();
}

void RewardItem::UpdateUI() {
  if (txtValue) txtValue->SetText("x" + std::to_string(valueItem));
  if (txtName) txtName->SetText(nameItem);
  if (gojClaimed) gojClaimed->SetActive(state == StateRewardItem::CLAIMED);
  const bool claimable = state == StateRewardItem::CAN_CLAIM;
  if (canClaimObj) canClaimObj->SetActive(claimable);
  // A claimed cell keeps the claimable background; only NOT_CLAIM gets the other sprite.
  if (imgBG) imgBG->SetSprite(state == StateRewardItem::NOT_CLAIM ? sprNotClaim : sprCanClaim);
  if (eng::TweenAnimation* a = anim.get()) {
    a->config.autoPlay = claimable;
    if (claimable) {
      a->Restart();
    } else if (a->isPlaying()) {
      // Back to the designed look, standing still.
      a->Restart();
      a->Pause();
    }
  }
}

void RewardItem::Grant(int amount) {
  // Without a controller the hints go straight to DataManager, so the player still gets them, only
  // without the reason attached.
  if (GameController* gc = GameController::Instance())
    gc->AddHint(amount, Reason::DailyReward);
  else
    DataManager::AddHint(amount);
}

void RewardItem::Claim() {
  Grant(valueItem);
  state = StateRewardItem::CLAIMED;
  UpdateUI();
}

int RewardItem::ClaimMulti(int multi) {
  // With multi 2 and a cell worth 3, 6 hints are added and 6 is returned, so the caller can show
  // what was really given.
  const int amount = multi * valueItem;
  Grant(amount);
  state = StateRewardItem::CLAIMED;
  UpdateUI();
  return amount;
}

bool DailyRewardItem::CanClaim() const {
  // Both tests count: state was set when the panel started, while the saved flag also reflects a
  // claim made since then.
  return state == StateRewardItem::CAN_CLAIM && DataManager::CanClaimDailyRewardToday();
}

void DailyRewardItem::AfterClaim(int amount) {
  DataManager::SetDailyRewardID(ID);
  // Cleared before the event goes out, so a listener that tries to claim again is refused by
  // CanClaim().
  DataManager::SetCanClaimDailyRewardToday(false);
  EventDispatcherExtension::PostEvent(this, EventID::CLAIM_DAILY_REWARD);
  if (RewardReceivedBox* box = RewardReceivedBox::Setup()) box->ShowByWatchVideo(amount);
}

void DailyRewardItem::Claim() {
  // Has to come first, because the base method adds the hints and sets CLAIMED without any check.
  if (!CanClaim()) return;
  RewardItem::Claim();
  AfterClaim(valueItem);
}

int DailyRewardItem::ClaimMulti(int multi) {
  if (!CanClaim()) return 0;
  const int amount = RewardItem::ClaimMulti(multi);
  AfterClaim(amount);
  return amount;
}

DailyRewardPanel* DailyRewardPanel::Setup() {
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  DailyRewardPanel* panel =
      PooledBox<DailyRewardPanel>(*w, PopupPaths::PANEL_DAILY_REWARD, PopupParent(*w));
  if (panel) panel->Show();
  return panel;
}

void DailyRewardPanel::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("lsDailyRewardItems", lsDailyRewardItems);
  f.Field("claimNowBtn", claimNowBtn);
  f.Field("claimVideoBtn", claimVideoBtn);
  f.Field("closeBtn", closeBtn);
  f.Field("comeBackObj", comeBackObj);
  f.Optional("comeBackObj");
}

void DailyRewardPanel::OnStart() {
  BaseBox::OnStart();
  SetOnlyListener(closeBtn.get(), [this] { CloseCurrentBox(); });
  SetActive(claimNowBtn.get(), false);
  SetActive(claimVideoBtn.get(), false);
  // Keeps a repeated OnStart() from registering the same listener twice.
  if (!listening_) {
    listening_ = true;
    EventDispatcherExtension::RegisterListener(
        this, EventID::CLAIM_DAILY_REWARD, EventCallback::Bind(this, &DailyRewardPanel::OnClaimed));
  }

  // A default GameConfig supplies the amounts when the world has no DataContains.
  std::vector<int> amounts = GameConfig().lsDailyRewardWood;
  if (auto* data = world().FindObjectOfType<DataContains>(true))
    amounts = data->GameConfig.lsDailyRewardWood;
  const int today = DataManager::DailyRewardID();
  const bool canClaim = DataManager::CanClaimDailyRewardToday();
  const std::string dayFormat = eng::Localization::Text("lb_day");
  bool offered = false;
  for (size_t i = 0; i < lsDailyRewardItems.size(); ++i) {
    DailyRewardItem* item = lsDailyRewardItems[i].get();
    if (!item) continue;
    const int index = static_cast<int>(i);
    // With today at 2 and IDs equal to the indexes, cells 0 and 1 are CLAIMED, cell 2 is CAN_CLAIM
    // (or CLAIMED once today's reward is taken), and the later ones stay NOT_CLAIM.
    StateRewardItem s = StateRewardItem::NOT_CLAIM;
    if (item->ID < today)
      s = StateRewardItem::CLAIMED;
    else if (index == today)
      s = canClaim ? StateRewardItem::CAN_CLAIM : StateRewardItem::CLAIMED;
    std::string name = dayFormat;
    // The caption counts from one: "Day {0}" at index 0 becomes "Day 1". A text without the
    // placeholder is used as it stands.
    if (size_t at = name.find("{0}"); at != std::string::npos)
      name.replace(at, 3, std::to_string(index + 1));
    // A cell beyond the end of the configured list is worth 0.
    item->InitData(name, i < amounts.size() ? amounts[i] : 0, s);
    if (s != StateRewardItem::CAN_CLAIM) continue;

    offered = true;
    // The listeners hold a reference and test it, because a click or a finished video may come
    // after the cell is gone.
    eng::Ref<DailyRewardItem> ref(item);
    SetActive(claimNowBtn.get(), true);
    SetOnlyListener(claimNowBtn.get(), [ref] {
      if (ref) ref->Claim();
    });
    SetActive(claimVideoBtn.get(), true);
    eng::Ref<eng::Button> claimNow = claimNowBtn;
    SetOnlyListener(claimVideoBtn.get(), [ref, claimNow] {
      AdsController* ads = AdsController::Instance();
      if (!ads) return;
      ads->ShowVideoReward(
          [ref, claimNow] {
            // Hidden before the doubled claim, so the single claim is no longer on offer.
            if (eng::Button* b = claimNow.get()) b->gameObject()->SetActive(false);
            if (ref) ref->ClaimMulti(2);
          },
          nullptr, [] { eng::Debug::Log("Skip video"); },
          ActionWatchVideo::DoubleReward_DailyLogin);
    });
    // While a reward waits, closing the panel claims it too.
    if (closeBtn)
      closeBtn->onClick.AddListener([ref] {
        // Does nothing if the reward was already taken through another button, since Claim()
        // checks again.
        if (ref) ref->Claim();
      });
  }
  SetActive(comeBackObj, !offered);
}

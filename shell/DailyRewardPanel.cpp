#include "shell/DailyRewardPanel.h"

#include "core/Constants.h"
#include "core/DataLevels.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "shell/RewardReceivedBox.h"

QV_REGISTER_COMPONENT(DailyRewardItem);
QV_REGISTER_COMPONENT(DailyRewardPanel);

void DailyRewardItem::Describe(eng::Fields& f) {
  f.Field("ID", ID);
  f.Field("txtName", txtName);
  f.Field("txtValue", txtValue);
  f.Field("imgBG", imgBG);
  f.Field("sprCanClaim", sprCanClaim);
  f.Field("sprNotClaim", sprNotClaim);
  f.Field("gojClaimed", gojClaimed);
  f.Field("canClaimObj", canClaimObj);
}

void DailyRewardItem::InitData(const std::string& name, int value, StateRewardItem s) {
  nameItem = name;
  valueItem = value;
  state = s;
  UpdateUI();
}

void DailyRewardItem::UpdateUI() {
  if (txtValue) txtValue->SetText("x" + std::to_string(valueItem));
  if (txtName) txtName->SetText(nameItem);
  if (gojClaimed) gojClaimed->SetActive(state == StateRewardItem::CLAIMED);
  if (canClaimObj) canClaimObj->SetActive(state == StateRewardItem::CAN_CLAIM);
  if (imgBG) imgBG->SetSprite(state == StateRewardItem::NOT_CLAIM ? sprNotClaim : sprCanClaim);
}

void DailyRewardItem::Claim() {
  if (state != StateRewardItem::CAN_CLAIM || !DataManager::CanClaimDailyRewardToday()) return;
  if (GameController* gc = GameController::Instance())
    gc->AddHint(valueItem, Reason::DailyReward);
  else
    DataManager::AddHint(valueItem);
  state = StateRewardItem::CLAIMED;
  UpdateUI();
  DataManager::SetDailyRewardID(ID);
  DataManager::SetCanClaimDailyRewardToday(false);
  EventDispatcherExtension::PostEvent(this, EventID::CLAIM_DAILY_REWARD);
  if (RewardReceivedBox* box = RewardReceivedBox::Setup()) box->ShowByWatchVideo(valueItem);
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
}

void DailyRewardPanel::OnStart() {
  BaseBox::OnStart();
  SetOnlyListener(closeBtn.get(), [this] { CloseCurrentBox(); });
  SetActive(claimNowBtn.get(), false);
  SetActive(claimVideoBtn.get(), false);  // the doubled claim by video is not offered yet
  if (!listening_) {
    listening_ = true;
    EventDispatcherExtension::RegisterListener(
        this, EventID::CLAIM_DAILY_REWARD, EventCallback::Bind(this, &DailyRewardPanel::OnClaimed));
  }

  std::vector<int> amounts = GameConfig().lsDailyRewardWood;
  if (auto* data = world().FindObjectOfType<DataContains>(true))
    amounts = data->GameConfig.lsDailyRewardWood;
  const int today = DataManager::DailyRewardID();
  const bool canClaim = DataManager::CanClaimDailyRewardToday();
  const std::string dayFormat = eng::Localization::Text("lb_day");
  for (size_t i = 0; i < lsDailyRewardItems.size(); ++i) {
    DailyRewardItem* item = lsDailyRewardItems[i].get();
    if (!item) continue;
    const int index = static_cast<int>(i);
    StateRewardItem s = StateRewardItem::NOT_CLAIM;
    if (item->ID < today)
      s = StateRewardItem::CLAIMED;
    else if (index == today)
      s = canClaim ? StateRewardItem::CAN_CLAIM : StateRewardItem::CLAIMED;
    std::string name = dayFormat;
    if (size_t at = name.find("{0}"); at != std::string::npos)
      name.replace(at, 3, std::to_string(index + 1));
    item->InitData(name, i < amounts.size() ? amounts[i] : 0, s);
    if (s == StateRewardItem::CAN_CLAIM) {
      eng::Ref<DailyRewardItem> ref(item);
      SetActive(claimNowBtn.get(), true);
      SetOnlyListener(claimNowBtn.get(), [ref] {
        if (ref) ref->Claim();
      });
      // While a reward waits, closing the panel claims it too.
      if (closeBtn)
        closeBtn->onClick.AddListener([ref] {
          if (ref) ref->Claim();
        });
    }
  }
}

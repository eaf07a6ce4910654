/*
 * Shows whether a level is locked, open or passed, and starts it on a click, reading the progress
 * from DataManager each time. The state is refreshed whenever the cell is enabled, the caption at
 * start and on a language change. A coming-soon cell skips both the state check and the click. The
 * panel class sets the grid's scroll offset each time it is enabled.
 */
#include "shell/LevelButton.h"

#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "engine/text/Localization.h"
#include "services/AnalyticsController.h"

QV_REGISTER_COMPONENT(LevelButton);
QV_REGISTER_COMPONENT(ChooseLevelScene);

void LevelButton::Describe(eng::Fields& f) {
  f.Field("ID", ID);
  f.Field("txtName", txtName);
  f.Field("imgState", imgState);
  f.Field("sprState", sprState);
  f.Field("clickOnLevelBtn", clickOnLevelBtn);
  f.Field("activeObj", activeObj);
  f.Field("commingObj", commingObj);
  f.Field("lockObj", lockObj);
  f.Method("OnClick", [this] { OnClick(); });
}

void LevelButton::Start() {
  UpdateText();
  if (auto* own = gameObject()->GetComponent<eng::Button>())
    own->onClick.AddListener([this] { OnClick(); });
  EventDispatcherExtension::RegisterListener(this, EventID::CHANGE_LANGUAGE,
                                             EventCallback::Bind(this, &LevelButton::UpdateText));
}

void LevelButton::OnEnable() { CheckState(); }

void LevelButton::UpdateText() {
  if (txtName) txtName->SetText(eng::Localization::Text("lb_level") + " " + std::to_string(ID));
}

void LevelButton::CheckState() {
  if (commingSoon_) return;
  const bool unlocked = DataManager::GetLevelUnlocked(ID);
  if (lockObj) lockObj->SetActive(!unlocked);
  if (!imgState) return;
  if (!unlocked) {
    imgState->gameObject()->SetActive(false);
    return;
  }
  imgState->gameObject()->SetActive(true);
  const size_t index = DataManager::GetLevelPassed(ID) ? 2 : 1;
  // A sprite list too short for the index leaves the image with the sprite it had.
  if (index < sprState.size()) imgState->SetSprite(sprState[index]);
}

void LevelButton::OnClick() {
  // The lock has to be tested here as well, because CheckState changes only the pictures and
  // leaves a locked cell's button clickable.
  if (commingSoon_ || !DataManager::GetLevelUnlocked(ID)) return;
  AnalyticsController::LogChooseLevel(ID);
  if (GameController* gc = GameController::Instance()) gc->StartLevel(ID);
}

void LevelButton::CommingSoonLevel() {
  commingSoon_ = true;
  if (activeObj) activeObj->SetActive(false);
  if (commingObj) commingObj->SetActive(true);
  if (clickOnLevelBtn) clickOnLevelBtn->SetInteractable(false);
}

float ChooseLevelScene::OffsetFor(int highestUnlocked) {
  // The integer division comes before the cast, so the offset moves by whole blocks: levels 1 to
  // 12 give 0, level 13 gives 915 and level 25 gives 1830.
  return static_cast<float>((highestUnlocked - 1) / kCellsPerBlock) * kBlockHeight;
}

void ChooseLevelScene::OnEnable() {
  if (!contentScroll) return;
  eng::Transform& t = contentScroll->transform();
  eng::Vec3 p = t.localPosition();
  p.y = OffsetFor(DataManager::GetHighestLevelUnlocked());
  t.SetLocalPosition(p);
}

/*
 * Shows the current level's hint as either text or a picture. Setup stores the text after showing
 * the panel and then refreshes it; the refresh reads the level from GameController and switches on
 * just one of the two displays.
 */
#include "panels/HintPanel.h"

#include "core/BaseLevel.h"
#include "core/Constants.h"
#include "core/GameController.h"
#include "panels/PanelLinks.h"

QV_REGISTER_COMPONENT(HintPanel);

namespace {
// Levels whose hint is a picture.
bool HasPictureHint(int idQuestion) {
  // A level listed here also needs an entry in imageHintQuestion. The text is hidden for these
  // ids, so without an entry the picture keeps the sprite it had.
  return idQuestion == 60 || idQuestion == 61 || idQuestion == 199;
}
}  // namespace

void HintPanel::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("txtHintInfo", txtHintInfo);
  f.Field("imgHintInfo", imgHintInfo);
  f.Field("btOK", btOK);
  f.Records("imageHintQuestion", imageHintQuestion);
  f.Field("hintInfo", hintInfo);
  f.Method("OnClickOK", [this] { OnClickOK(); });
}

HintPanel* HintPanel::instance() { return panels::ExistingBox<HintPanel>(); }

HintPanel* HintPanel::Setup(const std::string& strHint) {
  HintPanel* panel =
      panels::SetupBox<HintPanel>(PopupPaths::PANEL_HINT, panels::PopupParent(), [](HintPanel*) {});
  if (!panel) return nullptr;
  panel->Show();
  panel->hintInfo = strHint;
  panel->UpdateUI();
  return panel;
}

void HintPanel::InitData(const std::string& hint) {
  hintInfo = hint;
  UpdateUI();
}

void HintPanel::UpdateUI() {
  GameController* gc = GameController::Instance();
  BaseLevel* level = gc ? gc->currentLevel.get() : nullptr;
  // With no controller or level the id is 0, which is not a picture level, so the text is used.
  const int id = level ? level->IDQuestion : 0;
  const bool picture = HasPictureHint(id);
  if (eng::Image* img = imgHintInfo.get()) img->gameObject()->SetActive(picture);
  if (eng::Text* txt = txtHintInfo.get()) txt->gameObject()->SetActive(!picture);
  if (picture) {
    SetHintImg(id);
  } else if (eng::Text* txt = txtHintInfo.get()) {
    txt->SetText(hintInfo);
  }
}

void HintPanel::SetHintImg(int idLevel) {
  eng::Image* img = imgHintInfo.get();
  if (!img) return;
  // The loop does not stop at a match, so if an id appears twice the later entry wins.
  for (const ImageHintQuestion& q : imageHintQuestion)
    if (q.idLevel == idLevel) {
      img->SetSprite(q.hintSpr);
      img->gameObject()->transform().SetLocalScale(q.scale);
    }
}

void HintPanel::OnClickOK() { CloseCurrentBox(); }

void HintPanel::OnStart() {
  BaseBox::OnStart();
  // A pooled panel can come through here more than once, so the handler is set as the only one
  // instead of being added again.
  SetOnlyListener(btOK.get(), [this] { OnClickOK(); });
}

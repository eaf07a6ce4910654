/*
 * Runs a star prompt in which a selection is kept as a run of lit stars and acted on only when the
 * rate button is used. Show clears the selection and arms a callback that starts an optional,
 * remotely switched demonstration once the box has appeared; Update then steps that demonstration.
 * Touching a star ends the demonstration and sets the rating, which later decides between the
 * store link and a message box.
 */
#include "shell/RateBox.h"

#include "core/Constants.h"
#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "services/RemoteConfigController.h"
#include "shell/ConfirmBox.h"

QV_REGISTER_COMPONENT(RateBox);
QV_REGISTER_COMPONENT(StarRate);

namespace {
// The hand's sweep: from where the layout puts it to the far side of the last star.
constexpr float kHandEndX = 290;
constexpr float kHandSeconds = 1.5f;
}  // namespace

RateBox* RateBox::Setup() {
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  RateBox* box = PooledBox<RateBox>(*w, PopupPaths::RATE_BOX, nullptr);
  if (box) box->gameObject()->SetActive(true);
  return box;
}

void RateBox::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("rateBtn", rateBtn);
  f.Field("lateBtn", lateBtn);
  f.Field("starsActive", starsActive);
  f.Field("animTut", animTut);
  f.Field("starsTutObj", starsTutObj);
  f.Field("timeStar", timeStar);
  f.Field("animHand", animHand);
  f.Field("textDialog", textDialog);
  f.Method("Rate", [this] { Rate(); });
  f.Method("LateAction", [this] { LateAction(); });
  f.Method<int>("OnClickStar", [this](int i) { OnClickStar(i); });
}

bool RateBox::Lit(const eng::Ref<eng::Image>& star) {
  return star && star->gameObject()->activeSelf();
}

void RateBox::Show() {
  SetActive(animTut, false);
  isTut = false;
  // StartTut waits for the appear callback, so the hand's start position is read after the box has
  // come in.
  actionBoxAppearDone = [this] { StartTut(); };
  rate = 0;
  for (auto& star : starsActive)
    if (star) star->gameObject()->SetActive(false);
  BaseBox::Show();
}

void RateBox::StartTut() {
  if (!RemoteConfigController::GetBoolConfig(StringHelper::ConfigRemote::ON_OFF_TUT_RATE, false))
    return;
  eng::GameObject* hand = animHand ? animHand->gameObject() : nullptr;
  // Captured once, with the zero vector meaning not captured yet. Later runs start with the hand
  // wherever the last sweep left it, so they need this stored position to put it back.
  if (hand && posStartHand == eng::Vec3{0, 0, 0}) posStartHand = hand->transform().position();
  isTut = true;
  SetActive(animTut, true);
  for (auto& star : starsTutObj) SetActive(star, false);
  timer = 0;
  indexStarTut = 0;
  if (!hand) return;
  hand->transform().SetPosition(posStartHand);
  eng::Tweens::KillTweensOf(hand);
  eng::Tweens::LocalMoveX(hand, kHandEndX, kHandSeconds).SetEase(eng::Ease::Linear).SetUpdate(true);
}

void RateBox::Update() {
  if (!isTut) return;
  // UI time: the prompt opens over a finished level, whatever the game's time scale.
  timer += world().time().unscaledDeltaTime;
  // With the default 0.25 s and five stars, the stars light at about 0.25 to 1.25 s and the
  // demonstration ends at about 1.5 s, together with the hand's sweep.
  if (timer < timeStar) return;
  if (indexStarTut < static_cast<int>(starsTutObj.size())) {
    SetActive(starsTutObj[indexStarTut], true);
    timer = 0;
    ++indexStarTut;
  } else {
    // Counts only demonstrations that ran to their end; one cut short by a star goes straight to
    // EndTut.
    ++currentNumTut;
    EndTut();
  }
}

void RateBox::EndTut() {
  isTut = false;
  SetActive(animTut, false);
}

void RateBox::OnClickStar(int idStar) {
  EndTut();
  const int n = static_cast<int>(starsActive.size());
  if (idStar < 0 || idStar >= n) return;
  // Lit stars form an unbroken run from index 0, so testing the next star is enough to know
  // whether any must go out. With four lit, choosing index 1 clears 2 onward, keeps 0 and 1, and
  // sets rate to 2.
  if (idStar < n - 1 && Lit(starsActive[idStar + 1]))
    for (int i = idStar + 1; i < n; ++i)
      if (starsActive[i]) starsActive[i]->gameObject()->SetActive(false);
  for (int i = 0; i <= idStar; ++i)
    if (starsActive[i]) starsActive[i]->gameObject()->SetActive(true);
  rate = idStar + 1;
}

void RateBox::Rate() { StarChoisseHandle(); }

void RateBox::LateAction() { Close(); }

void RateBox::StarChoisseHandle() {
  // Without a chosen star nothing happens and the box stays open.
  if (rate <= 0) return;
  Close();
  if (rate <= 3) {
    // For one to three stars the remote switch decides: on, the default, shows the message box;
    // off opens the same link as a high rating.
    if (!RemoteConfigController::GetBoolConfig(StringHelper::ConfigRemote::ON_OFF_RATE_LOW, true)) {
      eng::Platform::Get().device->OpenURL(Config::OPEN_LINK_RATE);
    } else if (ConfirmBox* box = ConfirmBox::Setup()) {
      box->AddMessageYesHasCloseBtn(eng::Localization::Text("s_Noti"),
                                    eng::Localization::Text("s_make_game_better"), nullptr);
    }
    return;
  }
  eng::Platform::Get().device->OpenURL(Config::OPEN_LINK_RATE);
  if (rate == 5) DataManager::SetIsRated_5_Star(true);
}

void StarRate::Describe(eng::Fields& f) {
  f.Field("controller", controller);
  f.Field("IDStar", IDStar);
}

void StarRate::OnPointerEnter(eng::PointerEventData&) {
  eng::Debug::Log("Enter " + std::to_string(IDStar));
  // IDStar is a zero-based index into starsActive, so 0 gives a rating of 1.
  if (controller) controller->OnClickStar(IDStar);
}

/*
 * Runs the win panel, from filling in the tip to paying out the accumulated reward. Setup gets the
 * panel, shows it and sets the tip, while OnStart chooses the share button and figure, clears old
 * decoration, advances the reward bar and places the buttons. The stored percent in
 * RewardAccumulate is the source for the bar; the tween only animates towards it. Both the
 * animated and the immediate route end in CheckCanClaimRewardAccumulate, which decides whether the
 * reward can be claimed.
 */
#include "panels/CongratulationPanel.h"

#include <algorithm>
#include <cmath>

#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "panels/PanelLinks.h"
#include "panels/RewardAccumulate.h"
#include "services/AdsController.h"

using Remote = StringHelper::ConfigRemote;

QV_REGISTER_COMPONENT(CongratulationPanel);

namespace {
// The box rests at 1.25, not 1, and pulses between that and 1.4.
constexpr float kBoxScale = 1.25f;
constexpr float kBoxPulseScale = 1.4f;

void ShowHand(eng::GameObject* hand, bool shown) {
  if (!hand) return;
  // Stops the endless loop of an earlier call and resets the scale, since a killed tween can leave
  // the hand at a size between 1 and 1.2.
  eng::Tweens::KillTweensOf(hand);
  hand->transform().SetLocalScale(1.0f);
  hand->SetActive(shown);
  if (shown)
    eng::Tweens::Scale(hand, 1.2f, 0.4f)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetUpdate(true);
}

void StopBoxPulse(eng::GameObject* box) {
  if (!box) return;
  eng::Tweens::KillTweensOf(box);
  box->transform().SetLocalScale(kBoxScale);
}

// A small cheer: the figure bobs and sways for as long as it is shown.
void Cheer(eng::GameObject* figure) {
  eng::Tweens::KillTweensOf(figure);
  figure->transform().SetLocalScale(1.0f);
  // The sway starts at -6 degrees and turns to 6, so the figure swings evenly about upright. One
  // swing takes 0.9 s, the time of one full bob up and down at 0.45 s each way.
  figure->transform().SetLocalRotationZ(-6);
  eng::Tweens::Scale(figure, 1.08f, 0.45f)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetUpdate(true);
  eng::Tweens::LocalRotate(figure, 6, 0.9f)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetUpdate(true);
}
}  // namespace

void CongratulationPanel::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("txtTips", txtTips);
  f.Field("btNextLevel", btNextLevel);
  f.Field("btWatchAds", btWatchAds);
  f.Field("shareBtn", shareBtn);
  f.Field("shareNoHintBtn", shareNoHintBtn);
  f.Field("humansObj", humansObj);
  f.Field("valuePercentReward_Txt", valuePercentReward_Txt);
  f.Field("valueBarPercentReward_Img", valueBarPercentReward_Img);
  f.Field("rewardBtn", rewardBtn);
  f.Field("effectFullPercentReward", effectFullPercentReward);
  f.Field("boxRewardObj", boxRewardObj);
  f.Field("handObj", handObj);
  f.Method("OnClickNextLevel", [this] { OnClickNextLevel(); });
  f.Method("OnClickWatchVideo", [this] { OnClickWatchVideo(); });
}

CongratulationPanel* CongratulationPanel::instance() {
  return panels::ExistingBox<CongratulationPanel>();
}

CongratulationPanel* CongratulationPanel::Setup(const std::string& _tips) {
  CongratulationPanel* panel =
      panels::SetupBox<CongratulationPanel>(PopupPaths::PANEL_CONGRATULATION, panels::PopupParent(),
                                            [](CongratulationPanel* p) { p->SetUpFirst(); });
  if (!panel) return nullptr;
  panel->Show();
  // Follows Show, so code that Show runs must not rely on the new tip being in place.
  panel->InitData(_tips);
  return panel;
}

void CongratulationPanel::SetUpFirst() {
  eng::Ref<CongratulationPanel> self(this);
  actionBoxAppearDone = [self] {
    CongratulationPanel* p = self.get();
    // The positions are recorded once only. PlaceButtons may exchange the two buttons later, and
    // recording them again then would take the exchanged places for the original ones.
    if (!p || p->isSetedPos) return;
    if (eng::Button* b = p->btNextLevel.get())
      p->posFirstNextLevel = b->gameObject()->transform().localPosition();
    if (eng::Button* b = p->btWatchAds.get())
      p->posFirstWatchAds = b->gameObject()->transform().localPosition();
    p->isSetedPos = true;
  };
}

void CongratulationPanel::Start() {
  BaseBox::Start();
  if (eng::Button* b = btNextLevel.get()) b->onClick.AddListener([this] { OnClickNextLevel(); });
  if (eng::Button* b = btWatchAds.get()) b->onClick.AddListener([this] { OnClickWatchVideo(); });
}

void CongratulationPanel::InitData(const std::string& _tips) {
  if (eng::Text* t = txtTips.get()) t->SetText(_tips);
}

void CongratulationPanel::OnStart() {
  BaseBox::OnStart();
  SetupShare();
  ShowHuman();
  // Has to come before AdvanceBar, which may show the hand and start the box pulse again for a
  // full bar; it also kills a bar tween left from an earlier run.
  ResetBarDecoration();
  AdvanceBar();
  PlaceButtons();
}

void CongratulationPanel::SetupShare() {
  const bool offered = panels::ShareAddHintOffered();
  eng::Button* share = shareBtn.get();
  eng::Button* plain = shareNoHintBtn.get();
  if (share) share->gameObject()->SetActive(offered);
  if (plain) plain->gameObject()->SetActive(!offered);
  // Only the button that is shown gets bound: one grants a hint when the share succeeds, the other
  // just logs it.
  if (offered && share) {
    eng::Ref<eng::Button> ref(share);
    panels::BindShare(share, [ref] { panels::GrantShareHint(ref.get()); });
  } else if (!offered && plain) {
    panels::BindShare(plain, [] { eng::Debug::Log("Share Success"); });
  }
}

void CongratulationPanel::ShowHuman() {
  if (humansObj.empty()) return;
  shownHuman_ = eng::Random::Current().RangeInt(0, static_cast<int>(humansObj.size()));
  for (size_t i = 0; i < humansObj.size(); ++i) {
    eng::GameObject* figure = humansObj[i].get();
    // An empty slot can still be the one picked; then the other figures are hidden and none is
    // shown.
    if (!figure) continue;
    const bool shown = static_cast<int>(i) == shownHuman_;
    // Ends the endless bob and sway that a figure shown earlier would otherwise keep running while
    // hidden.
    if (!shown) eng::Tweens::KillTweensOf(figure);
    figure->SetActive(shown);
    if (shown) Cheer(figure);
  }
}

void CongratulationPanel::ResetBarDecoration() {
  if (eng::GameObject* fx = effectFullPercentReward.get()) fx->SetActive(false);
  StopBoxPulse(boxRewardObj.get());
  rewardBardTween.Kill();
  ShowHand(handObj.get(), false);
}

void CongratulationPanel::ShowPercent(float percent) {
  const float shown = std::min(percent, 100.0f);
  // The text rounds down while the bar keeps the fraction: 66.7 shows "66%" with a fill of 0.667.
  // Values over 100 are shown as 100.
  if (eng::Text* t = valuePercentReward_Txt.get())
    t->SetText(std::to_string(static_cast<int>(std::floor(shown))) + "%");
  if (eng::Image* bar = valueBarPercentReward_Img.get()) bar->SetFillAmount(shown / 100.0f);
}

void CongratulationPanel::AdvanceBar() {
  // A replayed level leaves the bar where it is.
  if (DataManager::CurrentLevel() < DataManager::GetHighestLevelUnlocked()) {
    CheckCanClaimRewardAccumulate();
    return;
  }
  const float before = RewardAccumulate::CurrentPercent();
  RewardAccumulate::AddCurrentPercent();
  const float after = RewardAccumulate::CurrentPercent();
  // The bar was already full and its reward not yet claimed, so there is nothing to animate, and
  // RandomRewardValue is not called again for a reward that is waiting.
  if (before >= 100) {
    CheckCanClaimRewardAccumulate();
    return;
  }
  if (eng::Image* bar = valueBarPercentReward_Img.get()) bar->SetFillAmount(before / 100.0f);
  eng::Ref<CongratulationPanel> self(this);
  // The shown end is capped: going from 90 to 110 runs the bar from 90 to 100 in one second. The
  // callbacks hold a Ref because the panel may be gone before the tween ends.
  rewardBardTween =
      eng::Tweens::Value(gameObject(), before, std::min(after, 100.0f), 1.0f, [self](float v) {
        if (CongratulationPanel* p = self.get()) p->ShowPercent(v);
      }).OnComplete([self] {
        CongratulationPanel* p = self.get();
        if (!p) return;
        // Tests the stored percent, not the tween's last value, so the effect and the reward roll
        // follow the real total.
        if (RewardAccumulate::CurrentPercent() >= 100) {
          if (eng::GameObject* fx = p->effectFullPercentReward.get()) fx->SetActive(true);
          RewardAccumulate::RandomRewardValue();
        }
        p->CheckCanClaimRewardAccumulate();
      });
}

void CongratulationPanel::PlaceButtons() {
  // Until the original places have been recorded, the stored positions are zero and would put both
  // buttons on the same spot.
  if (!isSetedPos) return;
  eng::Button* next = btNextLevel.get();
  eng::Button* video = btWatchAds.get();
  bool swap = false;
  if (panels::RemoteBool(Remote::ON_OFF_MIX_BUTTON_NEXT, true)) {
    const int c = corelinks::RemoteInt(Remote::DELAY_LEVEL_MIX_BUTTON_NEXT, 5);
    // With the default of 5 the buttons trade places on levels 5, 10, 15 and so on. A remote value
    // of 0 turns this off and must be tested first, as the remainder by zero is undefined.
    swap = c != 0 && DataManager::CurrentLevel() % c == 0;
  }
  // Positions are written on both outcomes, so a panel used again after a swap goes back to the
  // original layout.
  if (next)
    next->gameObject()->transform().SetLocalPosition(swap ? posFirstWatchAds : posFirstNextLevel);
  if (video)
    video->gameObject()->transform().SetLocalPosition(swap ? posFirstNextLevel : posFirstWatchAds);
}

// Brings the bar and claim button in line with the stored percent, and can be called repeatedly.
// Below 100 it only hides the claim button; the hand and box pulse are left to ResetBarDecoration.
void CongratulationPanel::CheckCanClaimRewardAccumulate() {
  const float percent = RewardAccumulate::CurrentPercent();
  eng::Button* claim = rewardBtn.get();
  if (percent < 100) {
    ShowPercent(percent);
    if (claim) claim->gameObject()->SetActive(false);
    return;
  }
  ShowPercent(100);
  if (eng::GameObject* box = boxRewardObj.get()) {
    // Returns the box to 1.25 before the new loop, so repeated calls neither stack pulses nor
    // start from a size in mid-pulse.
    StopBoxPulse(box);
    eng::Tweens::Scale(box, kBoxPulseScale, 0.25f)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetUpdate(true);
  }
  ShowHand(handObj.get(), true);
  if (!claim) return;
  claim->gameObject()->SetActive(true);
  // Without this, each call would add another handler and one tap would claim several times.
  claim->onClick.RemoveAllListeners();
  eng::Ref<CongratulationPanel> self(this);
  claim->onClick.AddListener([self] {
    CongratulationPanel* p = self.get();
    if (!p) return;
    RewardAccumulate::ClaimReward([self] {
      CongratulationPanel* q = self.get();
      if (!q) return;
      // The percent goes to zero inside the claim's callback, not at the tap, and anything above
      // 100 is not carried over.
      RewardAccumulate::SetCurrentPercent(0);
      q->ShowPercent(0);
      if (eng::Button* b = q->rewardBtn.get()) {
        b->onClick.RemoveAllListeners();
        b->gameObject()->SetActive(false);
      }
      ShowHand(q->handObj.get(), false);
      StopBoxPulse(q->boxRewardObj.get());
    });
    p->rewardBardTween.Kill();
  });
}

void CongratulationPanel::OnClickNextLevel() {
  // Without a game controller no level is loaded, but the panel still closes.
  if (GameController* gc = GameController::Instance()) gc->NextLevel();
  CloseCurrentBox();
}

void CongratulationPanel::OnClickWatchVideo() {
  panels::ShowVideoFor(this, ActionWatchVideo::AddHint_PopupWin);
}

// Each call grants one hint, so it must run once per rewarded video.
void CongratulationPanel::ActionReward() {
  eng::Debug::Log("Claim watch ad");
  panels::GrantHints(1);
}

void CongratulationPanel::ActionSkip() { eng::Debug::Log("Skip video"); }

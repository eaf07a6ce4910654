/*
 * Drives the background chooser: a draggable carousel, the cards inside it and the controller that
 * ties both to the catalogue and the stored progress. The carousel reports its centred index
 * through onCentered, and each report selects a background and switches the buttons. Enabling the
 * chooser builds the cards once, refreshes them and centres the background in use. A watched video
 * raises the selected background's count, and once the count reaches the required number the use
 * button replaces the video button. Using a background passes its index to the game controller,
 * repaints the home scene and closes the chooser.
 */
#include "shell/BGController.h"

#include <cmath>

#include "core/GameController.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectUtility.h"
#include "services/AdsController.h"
#include "shell/HomeScene.h"

QV_REGISTER_COMPONENT(CenterCarousel);
QV_REGISTER_COMPONENT(BGCell);
QV_REGISTER_COMPONENT(BGController);

namespace {
constexpr const char* kUse = "Use";
constexpr const char* kUsed = "Used";

// Falls back to the first catalogue entry when there is no game controller.
int IndexInUse() {
  GameController* gc = GameController::Instance();
  return gc ? gc->indexBG() : 0;
}
}  // namespace

// CenterCarousel

void CenterCarousel::Describe(eng::Fields& f) {
  f.Field("content", content);
  f.Field("cellSpacing", cellSpacing);
  f.Field("snapSeconds", snapSeconds);
  f.Field("startIndex", startIndex);
  f.Method("Next", [this] { Next(); });
  f.Method("Previous", [this] { Previous(); });
}

// Inactive children and those awaiting destruction are left out, so an index is a position among
// the live cells. Layout skips the same children, and the two tests must stay alike.
int CenterCarousel::cellCount() const {
  if (!content) return 0;
  int n = 0;
  for (eng::GameObject* c : content->children()) n += c->activeSelf() && !c->pendingDestroy();
  return n;
}

// Cell k goes to k * cellSpacing and the content to -index_ * cellSpacing, which brings the chosen
// cell to the centre. With a spacing of 440 and index 2, the third cell lies at 880 and the
// content at -880. With no cells the index becomes 0.
void CenterCarousel::Layout(int i) {
  const int n = cellCount();
  index_ = n == 0 ? 0 : std::clamp(i, 0, n - 1);
  if (!content) return;
  int k = 0;
  for (eng::GameObject* c : content->children()) {
    if (!c->activeSelf() || c->pendingDestroy()) continue;
    eng::Transform& t = c->transform();
    t.SetAnchoredPosition({k++ * cellSpacing, t.anchoredPosition().y});
  }
  // A settling move still running would overwrite the position set below.
  eng::Tweens::KillTweensOf(content.get());
  eng::Transform& t = content->transform();
  t.SetAnchoredPosition({-index_ * cellSpacing, t.anchoredPosition().y});
}

// Without cells this neither moves nor reports. Otherwise it reports even when clamping leaves the
// index unchanged, and it does so at once, without waiting for the settling move to end.
void CenterCarousel::SetIndex(int i, bool animate) {
  const int n = cellCount();
  if (n == 0) return;
  index_ = std::clamp(i, 0, n - 1);
  eng::GameObject* c = content.get();
  eng::Tweens::KillTweensOf(c);
  const float x = -index_ * cellSpacing;
  if (animate && snapSeconds > 0)
    eng::Tweens::AnchorPosX(c, x, snapSeconds).SetEase(eng::Ease::OutCubic).SetUpdate(true);
  else
    c->transform().SetAnchoredPosition({x, c->transform().anchoredPosition().y});
  onCentered.Invoke(index_);
}

void CenterCarousel::Start() {
  // A startIndex of 0 or less keeps the current index, so a cell centred before this runs stays
  // centred.
  Layout(startIndex > 0 ? startIndex : index_);
  onCentered.Invoke(index_);
}

// Measures in this object's space rather than the content's, because the content moves during a
// drag and would shift the reading with it. On failure x is left untouched.
bool CenterCarousel::PointerLocal(const eng::PointerEventData& d, float& x) const {
  eng::Vec2 local;
  if (!eng::ScreenPointToLocalPointInRectangle(gameObject()->transform(), d.position,
                                               d.pressEventCamera, local))
    return false;
  x = local.x;
  return true;
}

void CenterCarousel::OnBeginDrag(eng::PointerEventData& d) {
  if (!content || !PointerLocal(d, pointerStart_)) return;
  // The finger takes over from wherever an unfinished settling move has brought the content.
  eng::Tweens::KillTweensOf(content.get());
  contentStart_ = content->transform().anchoredPosition().x;
  dragging_ = true;
}

void CenterCarousel::OnDrag(eng::PointerEventData& d) {
  float x = 0;
  if (!dragging_ || !content || !PointerLocal(d, x)) return;
  // Past either end the cells follow the finger at half speed, so the end is felt.
  const float lo = -(std::max(cellCount(), 1) - 1) * cellSpacing;
  // The offset is taken from the start of the drag, not added up event by event, so the damping
  // below is applied once to the raw position and does not compound.
  float pos = contentStart_ + (x - pointerStart_);
  if (pos > 0) pos *= 0.5f;
  // With three cells 440 apart lo is -880, so a raw position of -1000 becomes -880 - 60 = -940.
  if (pos < lo) pos = lo + (pos - lo) * 0.5f;
  eng::Transform& t = content->transform();
  t.SetAnchoredPosition({pos, t.anchoredPosition().y});
}

void CenterCarousel::OnEndDrag(eng::PointerEventData&) {
  if (!dragging_ || !content) return;
  dragging_ = false;
  const float x = content->transform().anchoredPosition().x;
  // Content at -700 with a spacing of 440 gives 1.59, which rounds to cell 2. A drag past either
  // end is clamped by SetIndex, and the spacing test avoids a division by zero.
  SetIndex(cellSpacing > 0 ? static_cast<int>(std::lround(-x / cellSpacing)) : 0);
}

// BGCell

void BGCell::Describe(eng::Fields& f) {
  f.Field("card", card);
  f.Field("icon", icon);
  f.Field("lockObj", lockObj);
  f.Field("usedObj", usedObj);
}

void BGCell::Show(const DataBG& data, bool inUse) {
  if (card) card->color = data.colorBG;
  if (icon) icon->SetSprite(data.iconBG);
  // For a background other than 0 this check can write to the preferences, since the first read
  // creates its key.
  if (lockObj) lockObj->SetActive(!data.isUnlocked());
  if (usedObj) usedObj->SetActive(inUse);
}

// BGController

BGData* BGController::Catalogue() {
  if (GameController* gc = GameController::Instance(); gc && gc->dataBG) return gc->dataBG.get();
  eng::World* w = eng::World::Current();
  return w ? w->FindObjectOfType<BGData>(true) : nullptr;
}

// The picture slot gets both sprite and tint, while the panels' backdrops take only the colour and
// keep their own sprite. An index outside the catalogue changes nothing.
void BGController::ApplyInUse(HomeScene& home) {
  BGData* data = Catalogue();
  const DataBG* bg = data ? data->At(IndexInUse()) : nullptr;
  if (!bg) return;
  if (home.bg) bg->ApplyTo(*home.bg);
  // The home and level-select panels cover the play area with a backdrop of their own.
  for (const eng::Ref<eng::GameObject>& panel : {home.homePanel, home.chooseLevelPanel})
    if (panel)
      if (auto* backdrop = panel->GetComponent<eng::Image>()) backdrop->color = bg->colorBG;
}

void BGController::Describe(eng::Fields& f) {
  f.Field("btnShowVideo", btnShowVideo);
  f.Field("btnUse", btnUse);
  f.Field("txtUse", txtUse);
  f.Field("txtNumVideoWatch", txtNumVideoWatch);
  f.Field("carousel", carousel);
  f.Field("cellTemplate", cellTemplate);
  f.Method("OnClickWatchVideo", [this] { OnClickWatchVideo(); });
  f.Method("OnlickSetBGIndex", [this] { OnlickSetBGIndex(); });
  f.Method("OnClickClose", [this] { OnClickClose(); });
}

void BGController::Awake() {
  // Subscribed once here rather than on each enable, which would add another listener at every
  // opening.
  if (carousel) carousel->onCentered.AddListener([this](int i) { SetUIBG(i); });
}

void BGController::OnEnable() {
  // The cards must exist first, because SetIndex does nothing, and so reports nothing, on an empty
  // carousel.
  BuildCells();
  RefreshCells();
  // The chooser opens on the background in use.
  if (carousel) carousel->SetIndex(IndexInUse(), /*animate=*/false);
}

void BGController::BuildCells() {
  // Reopening the chooser returns here, so the cards are not built twice.
  if (built_ || !carousel || !carousel->content) return;
  built_ = true;
  BGData* data = Catalogue();
  if (!data) {
    eng::Debug::LogWarning("BGController: no background catalogue (BGData) in the scene");
    return;
  }
  for (int i = 0; i < data->count(); ++i) {
    eng::GameObject* go =
        eng::Templates::Instantiate(world(), cellTemplate, carousel->content.get());
    if (!go) return;
    go->SetName("BGCell_" + std::to_string(i));
    // A card without a BGCell still takes a place, so that cells_[i] keeps matching catalogue
    // entry i, as RefreshCells assumes.
    cells_.emplace_back(go->GetComponent<BGCell>());
  }
  carousel->Layout(IndexInUse());
}

void BGController::RefreshCells() {
  BGData* data = Catalogue();
  if (!data) return;
  // All cards are redrawn because a new choice changes two of them: the one that loses the mark
  // and the one that gains it.
  const int inUse = IndexInUse();
  for (size_t i = 0; i < cells_.size(); ++i)
    if (BGCell* cell = cells_[i].get())
      if (const DataBG* bg = data->At(static_cast<int>(i)))
        cell->Show(*bg, static_cast<int>(i) == inUse);
}

// An index outside the catalogue leaves the selection and the buttons as they were. Just one of
// the two buttons is shown at a time, depending on whether the background is unlocked.
void BGController::SetUIBG(int index) {
  BGData* data = Catalogue();
  const DataBG* bg = data ? data->At(index) : nullptr;
  if (!bg) return;
  const bool unlocked = bg->isUnlocked();
  if (btnShowVideo) btnShowVideo->gameObject()->SetActive(!unlocked);
  if (btnUse) btnUse->gameObject()->SetActive(unlocked);
  if (unlocked) {
    if (txtUse) txtUse->SetText(index == IndexInUse() ? kUsed : kUse);
  } else if (txtNumVideoWatch) {
    // One video watched out of three reads "1/3".
    txtNumVideoWatch->SetText(std::to_string(bg->numVideoWatch()) + "/" +
                              std::to_string(bg->numVideo));
  }
  indexBGSelect = index;
  RefreshCells();
}

void BGController::OnClickWatchVideo() {
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  // The reward may arrive after the chooser is gone, so the callback goes through a reference it
  // can test instead of a bare pointer.
  eng::Ref<BGController> self(this);
  ads->ShowVideoReward(
      [self] {
        if (BGController* c = self.get()) c->ActionReward();
      },
      nullptr, [] { eng::Debug::Log("Skip video"); }, ActionWatchVideo::BGPopup);
}

void BGController::ActionReward() {
  eng::Debug::Log("Claim watch ad");
  BGData* data = Catalogue();
  const DataBG* bg = data ? data->At(indexBGSelect) : nullptr;
  if (!bg) return;
  // With numVideo 3 and two videos watched, this call stores 3 and unlocks the background. SetUIBG
  // then reads the stored values back and swaps the buttons.
  const int watched = bg->numVideoWatch() + 1;
  bg->SetNumVideoWatch(watched);
  if (watched >= bg->numVideo) bg->SetIsUnlocked(true);
  SetUIBG(indexBGSelect);
}

void BGController::OnlickSetBGIndex() {
  // The index has to be stored first, since SetUIBG and ApplyInUse both read it back through
  // IndexInUse.
  if (GameController* gc = GameController::Instance()) gc->SetIndexBG(indexBGSelect);
  SetUIBG(indexBGSelect);
  if (HomeScene* home = HomeScene::Current()) {
    home->SetBG(indexBGSelect);
    // The home scene leaves the swap to the chooser.
    ApplyInUse(*home);
  }
  gameObject()->SetActive(false);
}

void BGController::OnClickClose() { gameObject()->SetActive(false); }

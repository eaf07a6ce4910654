/*
 * Presents rewarded and app-open ads as a full-screen card built from the engine's own UI, with a
 * countdown. A load only sets a flag after kLoadSeconds; a show uses up that flag, stores the
 * callbacks and has Open build the card. Advance then delivers queued callbacks and runs the
 * countdown. Both the timer and the close button finish in End, which takes the card down and
 * queues the closing callbacks. One card is up at a time, and kind_, world_ and the object handles
 * describe it.
 */
#include "engine/platform/DesktopAdNetwork.h"

#include <cmath>
#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RightToLeftLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSettings.h"

namespace eng {

namespace {

constexpr const char* kNotLoaded = "No ad loaded";
constexpr const char* kBusy = "Another ad is on screen";

GameObject* Child(World& w, GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
  GameObject* go = w.CreateObject(name, parent);
  go->transform().SetLocalPosition(pos);
  go->transform().SetSizeDelta(size);
  return go;
}

Image* AddImage(World& w, GameObject* parent, const char* name, Vec2 pos, Vec2 size,
                std::string sprite, Color color, bool raycast = false) {
  auto* img = Child(w, parent, name, pos, size)->AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  // Off by default so decoration lets touches through; only the backdrop and the close button
  // switch it on.
  img->raycastTarget = raycast;
  return img;
}

// minSize above 0: the text shrinks down to it where it does not fit at fontSize.
Text* AddText(World& w, GameObject* parent, const char* name, Vec2 pos, Vec2 size, std::string text,
              int fontSize, bool bold, Color color, int minSize = 0) {
  auto* t = Child(w, parent, name, pos, size)->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->bestFit = minSize > 0;
  t->resizeTextMinSize = minSize;
  t->resizeTextMaxSize = fontSize;
  t->fontStyle = bold ? Text::Bold : Text::Normal;
  t->color = color;
  t->raycastTarget = false;
  t->richText = false;
  return t;
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(bool available) : available_(available) {}

void DesktopAdNetwork::Initialize(std::function<void()> onComplete) {
  if (onComplete) queue_.Post(0, std::move(onComplete));
}

void DesktopAdNetwork::LoadRewarded(const std::string&, AdLoadCallback done) {
  if (!available_) {
    // A switched-off network still answers, so a caller waiting for the load is not left hanging.
    if (done) queue_.Post(0, [done = std::move(done)] { done(false, kSwitchedOff); });
    return;
  }
  queue_.Post(kLoadSeconds, [this, done = std::move(done)] {
    // Set before the callback, so a caller that checks IsRewardedReady inside done already finds
    // the ad, unless a card is up.
    rewardedLoaded_ = true;
    if (done) done(true, "");
  });
}

// An ad that finishes loading while a card is up stays loaded, but is not ready until that card
// closes.
bool DesktopAdNetwork::IsRewardedReady() { return rewardedLoaded_ && !showing(); }

void DesktopAdNetwork::ShowRewarded(RewardedCallbacks cb) {
  // Open dereferences the current World, so a missing one has to be refused here. A refusal leaves
  // a loaded ad and the running card's callbacks as they were.
  if (!IsRewardedReady() || !World::Current()) {
    const char* why = showing() ? kBusy : kNotLoaded;
    if (cb.onFailed) queue_.Post(0, [f = std::move(cb.onFailed), why] { f(why); });
    return;
  }
  rewardedLoaded_ = false;  // an ad is shown once
  video_ = std::move(cb);
  Open(Kind::Video);
}

void DesktopAdNetwork::LoadAppOpen(const std::string&, AdLoadCallback done) {
  if (!available_) {
    if (done) queue_.Post(0, [done = std::move(done)] { done(false, kSwitchedOff); });
    return;
  }
  queue_.Post(kLoadSeconds, [this, done = std::move(done)] {
    appOpenLoaded_ = true;
    if (done) done(true, "");
  });
}

void DesktopAdNetwork::ShowAppOpen(AppOpenCallbacks cb) {
  if (!appOpenLoaded_ || showing() || !World::Current()) {
    const char* why = showing() ? kBusy : kNotLoaded;
    if (cb.onFailedToPresent)
      queue_.Post(0, [f = std::move(cb.onFailedToPresent), why] { f(why); });
    return;
  }
  appOpenLoaded_ = false;
  appOpen_ = std::move(cb);
  Open(Kind::AppOpen);
  // Copied out because End empties appOpen_, and the queued call must not depend on what is left
  // there. onDismissed stays behind for End to report.
  auto presented = appOpen_.onPresented, impression = appOpen_.onImpression;
  auto paid = appOpen_.onPaid;
  queue_.Post(0, [presented, impression, paid] {
    if (presented) presented();
    if (impression) impression();
    if (paid) paid("USD", 0);
  });
}

void DesktopAdNetwork::Open(Kind kind) {
  kind_ = kind;
  remaining_ = kShowSeconds;
  shown_ = 0;
  // Kept so that ShowWords and End act on the World that holds the card, even if another one has
  // become current.
  world_ = World::Current();
  World& w = *world_;
  const bool video = kind == Kind::Video;

  GameObject* root = w.CreateObject(kCardName);
  root->transform().SetSizeDelta({720, 1280});
  auto* canvas = root->AddComponent<Canvas>();
  canvas->renderMode = Canvas::ScreenSpaceOverlay;
  canvas->sortingOrder = kSortingOrder;
  // On the topmost layer: an order only sorts within a layer, and popups sit above Default.
  if (const auto& layers = w.Get<UiSettings>().sortingLayers; !layers.empty())
    canvas->sortingLayerName = layers.back();
  // Back and every other key stay with the card, not the game under it.
  w.Get<Input>().SetKeysTaken(true);
  // The backdrop takes every touch, so nothing of the game under it reacts.
  AddImage(w, root, "Backdrop", {0, 0}, {720, 1280}, "", Color{0.06f, 0.07f, 0.11f, 1}, true);
  AddImage(w, root, "Glow", {0, 210}, {340, 340}, "shape:circle",
           video ? Color{0.98f, 0.77f, 0.24f, 0.18f} : Color{0.36f, 0.67f, 0.98f, 0.18f});
  emoji_ = AddImage(w, root, "Emoji", {0, 210}, {220, 220}, video ? "emoji:🎬" : "emoji:📣",
                    Color::White())
               ->gameObject();
  // Long languages shrink the title and let the note take two lines.
  title_ = AddText(w, root, "Title", {0, -50}, {640, 80}, "", 52, true, Color::White(), 32);
  note_ = AddText(w, root, "Note", {0, -135}, {640, 90}, "", 28, false,
                  Color{0.75f, 0.78f, 0.85f, 1}, 22);
  countdown_ = AddText(w, root, "Countdown", {0, -250}, {300, 160}, "", 120, true,
                       Color{1.0f, 0.77f, 0.24f, 1});
  AddImage(w, root, "BarBack", {0, -380}, {480, 20}, "shape:round", Color{1, 1, 1, 0.15f});
  bar_ =
      AddImage(w, root, "Bar", {0, -380}, {480, 20}, "shape:round", Color{1.0f, 0.77f, 0.24f, 1});
  bar_->type = Image::Filled;
  bar_->fillMethod = Image::Horizontal;
  Image* close =
      AddImage(w, root, "CloseButton", {290, 570}, {84, 84}, "emoji:✖️", Color::White(), true);
  close->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { CloseEarly(); });
  // Arabic puts the close button at the left and fills the bar from the right.
  root->AddComponent<RightToLeftLayout>();
  card_ = root;
  // The title and note were created empty; this fills them, and it needs kind_ and world_ to be
  // set already.
  ShowWords();
  // The handle is kept so End can remove the listener; otherwise each card shown would leave one
  // behind.
  languageListener_ = w.Get<Localization>().onLanguageChanged.AddListener([this] { ShowWords(); });
  ShowCountdown();
}

void DesktopAdNetwork::ShowWords() {
  if (!world_) return;
  Localization& loc = world_->Get<Localization>();
  const bool video = kind_ == Kind::Video;
  const Words title = video ? kVideoTitle : kAppOpenTitle, note = video ? kVideoNote : kAppOpenNote;
  if (Text* t = title_.get()) t->SetText(loc.Get(title.key, title.english));
  if (Text* t = note_.get()) t->SetText(loc.Get(note.key, note.english));
}

void DesktopAdNetwork::ShowCountdown() {
  // Rounded up, so 4.2 s left shows 5. The 1e-9 absorbs rounding residue: 4.0000000001 shows 4,
  // not 5. Advance ends the card once 1e-9 or less remains, before the count could show 0.
  if (Text* t = countdown_.get())
    t->SetText(std::to_string(static_cast<int>(std::ceil(remaining_ - 1e-9))));
  if (Image* b = bar_.get()) b->SetFillAmount(static_cast<float>(remaining_ / kShowSeconds));
  // shown_ starts at 0, so the pulse begins at normal size and then swings between 0.94 and 1.06.
  if (GameObject* e = emoji_.get())
    e->transform().SetLocalScale(1.0f + 0.06f * static_cast<float>(std::sin(shown_ * 5.0)));
}

void DesktopAdNetwork::Advance(double seconds) {
  // The queue runs before the countdown, so callbacks that End posts further down wait for the
  // next call. An ad opened by a callback run here has this same step taken off its countdown.
  queue_.Advance(seconds);
  if (!showing()) return;
  if (seconds > 0) {
    remaining_ -= seconds;
    shown_ += seconds;
  }
  // Repeated subtraction of frame times can stop a hair above 0; the margin ends the ad on that
  // frame instead of one later.
  if (remaining_ <= 1e-9) {
    End(true);
    return;
  }
  ShowCountdown();
}

void DesktopAdNetwork::CloseEarly() {
  if (showing()) End(false);
}

void DesktopAdNetwork::End(bool watched) {
  const Kind kind = kind_;
  kind_ = Kind::None;
  if (world_) {
    // Undoes the SetKeysTaken(true) made in Open; without it the keys would stay withheld from the
    // game.
    world_->Get<Input>().SetKeysTaken(false);
    if (Localization* loc = world_->TryGet<Localization>(); loc && languageListener_)
      loc->onLanguageChanged.RemoveListener(languageListener_);
    if (GameObject* c = card_.get()) world_->Destroy(c);
  }
  languageListener_ = 0;
  card_ = nullptr;
  title_ = nullptr;
  note_ = nullptr;
  world_ = nullptr;
  // Reported from the next Advance, never from inside the click that closed the card.
  if (kind == Kind::Video) {
    // Moved out of video_ before posting, so a new ShowRewarded can store its own callbacks
    // without disturbing this report.
    auto cb = std::make_shared<RewardedCallbacks>(std::move(video_));
    video_ = {};
    // The reward is reported before the close, so onClosed can rely on it having arrived. Closing
    // early reports onClosed alone.
    queue_.Post(0, [cb, watched] {
      if (watched && cb->onEarnedReward) cb->onEarnedReward();
      if (cb->onClosed) cb->onClosed();
    });
  } else if (kind == Kind::AppOpen) {
    // watched plays no part here: an app-open ad reports the same dismissal whether it ran out or
    // was closed early.
    auto dismissed = std::move(appOpen_.onDismissed);
    appOpen_ = {};
    queue_.Post(0, [dismissed] {
      if (dismissed) dismissed();
    });
  }
}

}  // namespace eng

/*
 * Runs a level from its start to its win: it announces the level, fills in the localized texts,
 * counts wrong answers and records the pass. Start posts the start event and then listens for
 * language changes until OnDestroy. RightAnswer shuts out further answers at once, but
 * CompleteLevel follows only after a delay. The timers hang on the level's game object, and their
 * callbacks test leaving() first, so a level on its way out does nothing more.
 */
#include "core/BaseLevel.h"

#include <cstdlib>

#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/GameLinks.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "services/AnalyticsController.h"

using eng::Localization;

namespace {
// May be null, so callers test the result before using it.
GameController* Controller() { return GameController::Instance(); }
}  // namespace

// The text keys follow IDQuestion, while the number shown, the saved progress and the analytics
// use ID; the two need not be equal.
std::string BaseLevel::KeyHint() const { return StringHelper::HintLevel(IDQuestion); }
std::string BaseLevel::KeyQuestion() const { return StringHelper::QuestionLevel(IDQuestion); }
std::string BaseLevel::KeyTips() const { return StringHelper::TipsLevel(IDQuestion); }

void BaseLevel::Describe(eng::Fields& f) {
  f.Field("IDQuestion", IDQuestion);
  f.Field("resetOnWrong", resetOnWrong);
  f.Field("txtName", txtName);
  f.Field("txtQuestion", txtQuestion);
  f.Method("RightAnswer", [this] { RightAnswer(); });
  f.Method("WrongAnswer", [this] { WrongAnswer(); });
}

// destroyed() is tested first, so the game object is not asked for once the level itself is gone.
bool BaseLevel::leaving() const { return destroyed() || gameObject()->pendingDestroy(); }

void BaseLevel::Start() {
  StartLevel();
  // Kept in a member because OnDestroy must hand the same callback back to remove it.
  actionChangeLanguage = EventCallback(this, EventCallback::PlainFn([this] { UpdateText(); }));
  EventDispatcherExtension::RegisterListener(this, EventID::CHANGE_LANGUAGE, actionChangeLanguage);
}

void BaseLevel::OnDestroy() {
  // The callback is empty if Start never ran, and the dispatcher may be gone before the level at
  // shutdown.
  if (actionChangeLanguage && EventDispatcher::HasInstance())
    EventDispatcher::Instance()->RemoveListener(EventID::CHANGE_LANGUAGE, actionChangeLanguage);
}

void BaseLevel::StartLevel() {
  EventDispatcherExtension::PostEvent(this, EventID::START_LEVEL);
  UpdateText();
  if (ID < kFirstSuggestedLevel) return;
  // Chosen once per start: a hint used during this level stops the timer in UseHint, and the other
  // period applies from the next start.
  const float period = DataManager::SuggestedHint() ? kSuggestPeriodAfterHint : kSuggestPeriod;
  _disposeHand = eng::Timer::Interval(gameObject(), period, [this] {
    if (leaving()) return;
    if (GameController* gc = Controller()) gc->ShowSuggestHint();
  });
}

void BaseLevel::UpdateText() {
  if (eng::Text* q = txtQuestion.get()) q->SetText(Localization::Text(KeyQuestion()));
  if (eng::Text* n = txtName.get())
    n->SetText(Localization::Text("lb_level") + " " + std::to_string(ID));
}

void BaseLevel::WrongAnswer() {
  // A wrong move after the right one (a second finger, a falling object) must not spoil the win.
  if (rightAnswered_) return;
  if (GameController* gc = Controller()) gamelinks::HomeVibrateDevice(*gc);
  gamelinks::PlayWrongEffect();
  // Raised before logging, so the first wrong answer is reported as 1.
  ++wrongAmount;
  AnalyticsController::LogWrongFrequency(ID, wrongAmount);
  if (resetOnWrong) ResetAfterWrong();
}

void BaseLevel::WrongAnswerShaking(eng::GameObject* what) {
  // Must be set before WrongAnswer, which plays the effect that uses it.
  gamelinks::ShakeOnNextWrong(what);
  WrongAnswer();
  gamelinks::ShakeOnNextWrong(nullptr);  // not left for later when the level ignored it
}

void BaseLevel::ResetAfterWrong() {
  // Tested again here, so that a reset asked for later than the wrong move cannot undo a win.
  if (rightAnswered_ || leaving()) return;
  if (GameController* gc = Controller()) gc->ResetLevel();
}

void BaseLevel::RightAnswer() {
  if (rightAnswered_) return;
  // Set before the delay, so a second right answer cannot start another countdown.
  rightAnswered_ = true;
  gamelinks::PlayRightEffect();
  _completeCountDown = eng::Timer::Once(gameObject(), kCompleteDelay, [this] {
    if (!leaving()) CompleteLevel();
  });
}

void BaseLevel::UseHint() {
  // Only the first hint use sets the flag and stops the suggestions; with the flag already set,
  // the timer runs on.
  if (!DataManager::SuggestedHint()) {
    DataManager::SetSuggestedHint(true);
    _disposeHand.Dispose();
  }
  gamelinks::OpenHintPanel(Localization::Text(KeyHint()));
}

void BaseLevel::DisposeHand() { _disposeHand.Dispose(); }

void BaseLevel::CompleteLevel() {
  if (completed_) return;
  completed_ = true;
  gamelinks::PlayWinSound();
  // Saved before the event is posted, so a listener that looks up this level finds it passed.
  DataManager::SetLevelPassed(ID, true);
  EventDispatcherExtension::PostEvent(this, EventID::COMPLETE_LEVEL);
  DisposeHand();
  OpenLuckyBoxAfterLevel();
  // The highest level is raised only when the player moves on, so a first clear of N reads N.
  const int highest = DataManager::GetHighestLevelUnlocked();
  if (highest ==
      corelinks::RemoteInt(StringHelper::ConfigRemote::LEVEL_SHOW_FIRST_TIME_DAILY_REWARD, 3)) {
    if (GameController* gc = Controller()) gc->ShowDailyReward();
  }
  if (GameController* gc = Controller())
    gamelinks::HomeCheckShowRate(*gc, DataManager::CurrentLevel());
}

void BaseLevel::OpenLuckyBoxAfterLevel() {
  const int highest = DataManager::GetHighestLevelUnlocked();
  const int first = corelinks::RemoteInt(StringHelper::ConfigRemote::LEVEL_SHOW_REWARD_END_GAME, 5);
  if (highest == first) {
    gamelinks::OpenLuckyBoxClaim();
  } else if (highest > first) {
    const int64_t seconds = std::llabs(eng::DateTime::WholeSecondsBetween(
        DataManager::TimeOpenRewardLucky(), corelinks::SecureNow()));
    // The delay is in minutes and the comparison is strict: with a delay of 2, 120 seconds is too
    // early and 121 opens the box.
    if (DataManager::TimeDelayShowRewardLucky() * 60 < static_cast<float>(seconds))
      gamelinks::OpenLuckyBox();
  }
}

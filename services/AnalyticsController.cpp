/*
 * Sends the game's measurements to the platform's analytics service and sets up the remote
 * settings once that service is usable. Awake asks for the dependency check, whose answer sets the
 * ready flag in the world's AnalyticsState and calls InitRemoteConfig. The event methods go
 * through Send, and user properties through SetUserProperty; both ask ReadyService first and drop
 * the data when it gives null. The logging methods are static and depend on that shared state, not
 * on a live component.
 */
#include "services/AnalyticsController.h"

#include <exception>

#include "core/Constants.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "services/AdsController.h"
#include "services/RemoteConfigController.h"
#include "services/SingleInstance.h"

using eng::AnalyticsParam;
using eng::Debug;

QV_REGISTER_COMPONENT(AnalyticsController);

// Numbers without an enumerator come back as digits: the enum skips 11, so a cast 11 gives "11".
std::string ActionClickName(ActionClick action) {
  switch (action) {
    case ActionClick::None:
      return "None";
    case ActionClick::Menu:
      return "Menu";
    case ActionClick::Rate:
      return "Rate";
    case ActionClick::Share:
      return "Share";
    case ActionClick::Policy:
      return "Policy";
    case ActionClick::Feedback:
      return "Feedback";
    case ActionClick::Term:
      return "Term";
    case ActionClick::ChooseLevel:
      return "ChooseLevel";
    case ActionClick::Hint:
      return "Hint";
    case ActionClick::SkipLevel:
      return "SkipLevel";
    case ActionClick::ResetLevel:
      return "ResetLevel";
    case ActionClick::Shop:
      return "Shop";
    case ActionClick::DailyLogin:
      return "DailyLogin";
    case ActionClick::Settings:
      return "Settings";
    case ActionClick::Task:
      return "Task";
    case ActionClick::Play:
      return "Play";
    case ActionClick::WatchVideo:
      return "WatchVideo";
  }
  return std::to_string(static_cast<int>(action));
}

// Readiness belongs to one world, so a new world starts not ready. Code that runs without a
// current world shares the one static fallback.
AnalyticsState& AnalyticsState::Get() {
  if (eng::World* w = eng::World::Current()) return w->Get<AnalyticsState>();
  static AnalyticsState fallback;
  return fallback;
}

namespace {

// The service when it may be used, else null.
eng::IAnalytics* ReadyService() {
  // Flag and platform are looked up on every call and nothing is cached, so a platform that goes
  // away later gives null here instead of a stale pointer.
  if (!AnalyticsState::Get().analyticsReady) return nullptr;
  eng::Platform* p = eng::Platform::Current();
  return p ? p->analytics.get() : nullptr;
}

void Send(const std::string& name, std::vector<AnalyticsParam> params) {
  if (eng::IAnalytics* a = ReadyService()) a->LogEvent(name, std::move(params));
}

// The remote settings and their registered defaults, in registration order.
std::vector<eng::ConfigDefault> RemoteDefaults() {
  using R = StringHelper::ConfigRemote;
  // Each literal's C++ type goes along with its value: 210 is an int, 24.0f a float, false a bool.
  // Keep the type when changing a number. LEVELS_SHOW_RATE packs a list of levels into one text,
  // separated by points.
  return {
      {R::LEVEL_SHOW_REWARD_GAME, 4},
      {R::TIME_APPEAR_REWARD, 3.5f},
      {R::DELAY_SHOW_REWARD, 210},
      {R::TIME_DELAY_SHOW_REWARD_LUCKY_END_GAME, 3.5f},
      {R::LEVEL_SHOW_REWARD_END_GAME, 5},
      {R::PERCENT_3_LUCKY_BOX, 10},
      {R::PERCENT_2_LUCKY_BOX, 45},
      {R::LEVEL_SHOW_FIRST_TIME_DAILY_REWARD, 3},
      {R::ON_OFF_SHARE_ADD_HINT, false},
      {R::TIME_DELAY_SHARE_ADD_HINT, 86400},
      {R::CONFIG_PUSH_NOTI_OFFLINE, 24.0f},
      {R::DEFAULT_HINT, 2},
      {R::ON_OFF_RATE_LOW, true},
      {R::PERCENT_ADD_REWARD_LEVEL, 10},
      {R::PERCENT_REWARD_3_ACCUMULATE, 5},
      {R::NUM_REWARD_ACCUMULATE, 1},
      {R::LEVELS_SHOW_RATE, "7.15.20.30.40.50.60.70"},
      {R::ON_OFF_MIX_BUTTON_NEXT, true},
      {R::DELAY_LEVEL_MIX_BUTTON_NEXT, 5},
  };
}

}  // namespace

AnalyticsController* AnalyticsController::instance() {
  return services::CurrentSingleInstance<AnalyticsController>();
}

// Stops early for a duplicate instance, and also when this world is already ready, so a
// replacement controller does not repeat the check or the remote setup.
void AnalyticsController::Awake() {
  if (!services::ClaimSingleInstance(this, slotWorld_)) return;
  if (AnalyticsState::Get().analyticsReady) return;
  eng::Platform* p = eng::Platform::Current();
  if (!p || !p->analytics) {
    Debug::LogError("AnalyticsController: no analytics service is installed");
    return;
  }
  // The answer may come after this object is gone; the state belongs to the world.
  eng::World* world = &this->world();
  p->analytics->CheckDependencies([world](eng::DependencyStatus status) {
    // InitRemoteConfig finds its state through World::Current(), and the answer may arrive while
    // another world, or none, is current. The scope ties the work to the world that asked.
    eng::World::Scope scope(*world);
    AnalyticsState& state = world->Get<AnalyticsState>();
    state.dependencyStatus = status;
    // Any other status leaves analyticsReady false, so events go on being dropped in this world.
    if (status == eng::DependencyStatus::Available) {
      state.analyticsReady = true;
      InitRemoteConfig();
    } else {
      Debug::LogError(std::string("Could not resolve all analytics dependencies: ") +
                      eng::ToString(status));
    }
  });
}

// A duplicate never received slotWorld_, so only the kept instance reports the play time. The
// report comes before the release, which sets slotWorld_ to null and would make the test fail.
void AnalyticsController::OnDestroy() {
  // The world going down is the app quitting.
  if (slotWorld_ && world().shuttingDown()) LogTimePlayGame();
  services::ReleaseSingleInstance(this, slotWorld_);
}

AnalyticsController::~AnalyticsController() { services::ReleaseSingleInstance(this, slotWorld_); }

// The defaults are registered before the fetch starts, so reads have them to fall back on while it
// runs. A standard exception ends the setup with a log line, but analyticsReady stays set and
// events still go out.
void AnalyticsController::InitRemoteConfig() {
  AnalyticsState& state = AnalyticsState::Get();
  try {
    state.defaults = RemoteDefaults();
    RemoteConfigController::RemoteConfigInit(state.defaults);
    RemoteConfigController::FetchData();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("InitRemoteConfig: ") + e.what());
  }
}

void AnalyticsController::LogActionClick(ActionClick actionClick) {
  if (actionClick == ActionClick::None) return;
  Send("action_click_btn", {{"action", ActionClickName(actionClick)}});
}

void AnalyticsController::LogTimePlayGame() {
  eng::World* w = eng::World::Current();
  if (!w) return;
  // Uses the unscaled clock, so slowing or pausing the game's time scale does not shorten the
  // figure.
  Send("time_play_game", {{"time", w->time().unscaledTime}});
}

void AnalyticsController::LogChooseLevel(int level) {
  // Goes out as a user property and not as an event, with the level as text: level 12 is sent as
  // "12".
  SetUserProperty("choose_level", std::to_string(level));
}

void AnalyticsController::LogTimePlayLevel(int level, float Time) {
  Send("time_play_level", {{"level", level}, {"time", Time}});
}

void AnalyticsController::LogWrongFrequency(int level, int numWrong) {
  Send("num_wrong_level", {{"level", level}, {"num_wrong", numWrong}});
}

// The event is the general end_level, with win fixed at 1 to mark the outcome.
void AnalyticsController::LogWinLevel(int level) {
  Send("end_level", {{"level", level}, {"win", 1}});
}

// valueUse is accepted for the callers' sake but is not part of the event.
void AnalyticsController::LogUseHint(int level, ReasonUseHint reasonUseHint, int /*valueUse*/) {
  Send("hint", {{"level", level}, {"reason", ReasonUseHintName(reasonUseHint)}});
}

void AnalyticsController::LogAddHint(int value, Reason reason) {
  // Send would drop the event anyway; this test also keeps the log line from reporting an event
  // that is not sent.
  if (!analyticsReady()) return;
  Debug::Log("AnalyticsController.LogAddHint() " + std::to_string(value) + " - " +
             ReasonName(reason));
  Send("buy_hint", {{"reason", ReasonName(reason)}, {"value", value}});
}

// Has the same gate as Send: a property set before the service is ready is lost and must be set
// again later.
void AnalyticsController::SetUserProperty(const std::string& name, const std::string& val) {
  if (eng::IAnalytics* a = ReadyService()) a->SetUserProperty(name, val);
}

void AnalyticsController::LogWatchVideo(ActionWatchVideo action) {
  Send("watch_video_game", {{"actionWatch", ActionWatchVideoName(action)}});
}

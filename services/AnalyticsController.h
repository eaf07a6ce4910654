#pragma once
// The game's gateway to the analytics service. It starts the service, starts the remote
// configuration once the service is usable, and offers one static operation per measurement.
// Until the service has said it is usable every operation does nothing: early events are
// dropped, not queued. One per world; a later instance takes its own object down.
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/scene/ComponentRegistry.h"

enum class ActionWatchVideo : int;  // services/AdsController.h

// Label of a tracked control, sent by name; None is never sent.
enum class ActionClick : int {
  None = 0,
  Menu = 1,
  Rate = 2,
  Share = 3,
  Policy = 4,
  Feedback = 5,
  Term = 6,
  ChooseLevel = 7,
  Hint = 8,
  SkipLevel = 9,
  ResetLevel = 10,
  Shop = 12,
  DailyLogin = 13,
  Settings = 14,
  Task = 15,
  Play = 16,
  WatchVideo = 17,
};
std::string ActionClickName(ActionClick action);

// What the facade knows for the whole run of one world.
struct AnalyticsState {
  AnalyticsState() = default;
  explicit AnalyticsState(eng::World&) {}  // made by World::Get
  static AnalyticsState& Get();            // the current world's (a fallback without one)

  eng::DependencyStatus dependencyStatus = eng::DependencyStatus::UnavailableOther;
  bool analyticsReady = false;
  // The remote-configuration defaults registered at start, in registration order.
  std::vector<eng::ConfigDefault> defaults;
};

class AnalyticsController : public eng::Component {
  QV_COMPONENT(AnalyticsController)
 public:
  ~AnalyticsController() override;

  static AnalyticsController* instance();
  static bool analyticsReady() { return AnalyticsState::Get().analyticsReady; }
  static eng::DependencyStatus dependencyStatus() { return AnalyticsState::Get().dependencyStatus; }

  static void LogActionClick(ActionClick actionClick);
  // Seconds since the app started (real time); sent when the app quits.
  static void LogTimePlayGame();
  static void LogChooseLevel(int level);
  static void LogTimePlayLevel(int level, float Time);
  static void LogWrongFrequency(int level, int numWrong);
  static void LogWinLevel(int level);
  static void LogUseHint(int level, ReasonUseHint reasonUseHint, int valueUse);
  static void LogAddHint(int value, Reason reason);
  static void SetUserProperty(const std::string& name, const std::string& val);
  static void LogWatchVideo(ActionWatchVideo action);

  // Registers the remote-configuration defaults and starts the first fetch.
  static void InitRemoteConfig();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  eng::World* slotWorld_ = nullptr;
};

#pragma once
// The root of the play scene: starts the service facades, owns the current level object, runs
// the game-state machine and carries out the requests of the HUD, the panels and the levels. One
// per world: the first controller stays the one in use, a later one stays inert.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataLevels.h"
#include "core/GameTypes.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Timers.h"

class AdsController;
class AnalyticsController;
class BGData;
class BaseLevel;
class HomeScene;
class RewardAccumulate;
class RewardLuckyGame;
struct UpdateStatus;

class GameController : public eng::Component {
  QV_COMPONENT(GameController)
 public:
  ~GameController() override;

  // The current world's controller, or null.
  static GameController* Instance();

  // Notification identifiers of the three reminders.
  static constexpr int ID_NOTIFY_PLAY_GAME1 = 1;
  static constexpr int ID_NOTIFY_PLAY_GAME2 = 2;
  static constexpr int ID_NOTIFY_PLAY_GAME3 = 3;

  StateGame stateGame = StateGame::NONE;
  // True: the current level is loaded at start-up. False: a level object already in the scene is
  // adopted (for working on one level).
  bool IsSpawnLevel = true;
  eng::Ref<::HomeScene> HomeScene;
  eng::Ref<BaseLevel> currentLevel;
  eng::Subscription CountTimePlay;  // the running one-second play timer
  float timePlay = 0;               // seconds of the current level, as counted by the timer
  std::chrono::seconds timeSpan{0};
  eng::Ref<DataContains> dataContains;
  eng::Ref<BGData> dataBG;  // the background catalogue
  eng::Ref<::AnalyticsController> AnalyticsController;
  eng::Ref<RewardLuckyGame> rewardLuckyGame;
  eng::Ref<RewardAccumulate> rewardAccumulate;
  std::vector<std::string> keyLocalize;    // localization keys of the reminder texts
  AdsController* adsController = nullptr;  // taken from its instance at start-up

  // The chosen background ("BG_USED"); reading creates the key with 0 when absent.
  int indexBG();
  void SetIndexBG(int value);

  // Offers the daily reward (not on the very first start, and only once a session: Play from
  // the home screen does not offer it again), then starts the current level.
  void StartGame();
  // The home screen is up: the level under it sleeps and is not timed. The home button also
  // sets NONE; the home screen the game opens on keeps the state the start-up left (PLAYING).
  void EnterHome(bool fromHomeButton = true);
  void StartLevel(int level);
  void NextLevel();
  void ResetLevel();
  void UseHint(int value, ReasonUseHint reasonUseHint);
  void AddHint(int value, Reason reason);
  void ShowDailyReward();
  // Points the HUD's hand at `target` for 2 s.
  void ShowTutorial(eng::GameObject* target);
  void ShowSuggestHint();
  void PauseGame();
  // Asks the update-control server (see services/UpdateCheck.h); the answer goes to SetUpdate.
  void GetDataUpdateVersion();
  // Opens the update box for a newer version: always when required, when offered only if the
  // player has not declined that version and the last offer is at least offset_show s old.
  void SetUpdate(const UpdateStatus& updateData);

  void InitControllers();
  // Replaces the scheduled reminders with three new ones.
  void SetNotify();
  void OnHandleStartLevel();
  void OnHandleCompleteLevel();
  void OnApplicationPause(bool paused);

  // The level catalogue (empty without DataContains).
  const DataLevels& dataLevels() const;
  // The controller that the world uses (a later duplicate is not).
  bool kept() const { return slotWorld_ != nullptr; }
  // This session's start-up has run.
  bool startedUp() const { return startedUp_; }

  void Describe(eng::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ResolveSceneReferences();
  void DestroyCurrentLevel();
  // Creates "Levels/" + NAME_LEVEL of `level` under the level parent and makes it current.
  void LoadLevel(int level);
  // Stops the play timer and shows 00:00.
  void ClearPlayTime();

  eng::World* slotWorld_ = nullptr;
  uint64_t pauseListener_ = 0;
  bool startedUp_ = false;  // this session's start-up has run
};

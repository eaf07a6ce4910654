/*
 * Runs the play session: start-up, level loading, hints, the play clock, reminders and the update
 * prompt. Start fills in the scene references, registers for START_LEVEL and COMPLETE_LEVEL, then
 * enters StartGame, which either loads a level through StartLevel or adopts one already in the
 * scene. The two event handlers start and stop the clock. The number of the level to play lives in
 * DataManager and the loaded object in currentLevel, so StartLevel stores the number before it
 * loads. stateGame decides whether hints can be spent and whether a pause is recorded.
 */
#include "core/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/BaseLevel.h"
#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameLinks.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "panels/RewardAccumulate.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "shell/BGData.h"
#include "shell/HomeScene.h"
#include "shell/RewardLuckyGame.h"
#include "shell/UpdateNewVersionBox.h"

using eng::Debug;

QV_REGISTER_COMPONENT(GameController);

namespace {

constexpr const char* kBgUsedKey = "BG_USED";
constexpr const char* kLevelFolder = "Levels/";
constexpr const char* kNotifyTitle = "Quorvel IQ Challenge: Can you pass it ?";
constexpr int64_t kDaySeconds = 86400;

// Replaces each "{0}" in its own copy of the text: "Level {0}" with 7 becomes "Level 7". The
// search resumes after the inserted digits, and text without a slot comes back unchanged.
std::string FormatLevel(std::string format, int level) {
  const std::string slot = "{0}", number = std::to_string(level);
  for (size_t at = format.find(slot); at != std::string::npos;
       at = format.find(slot, at + number.size()))
    format.replace(at, slot.size(), number);
  return format;
}

// A static object, because dataLevels() returns a reference that must outlive the call when there
// is no DataContains.
const DataLevels& EmptyCatalogue() {
  static const DataLevels empty;
  return empty;
}

}  // namespace

// Null when no world is running, and also until a controller's Awake has claimed the world's slot.
GameController* GameController::Instance() {
  eng::World* world = eng::World::Current();
  return world ? world->Singleton<GameController>() : nullptr;
}

void GameController::Describe(eng::Fields& f) {
  f.Field("IsSpawnLevel", IsSpawnLevel);
  f.Field("dataContains", dataContains);
  f.Field("dataBG", dataBG);
  f.Optional("dataBG");
  f.Field("AnalyticsController", AnalyticsController);
  f.Field("keyLocalize", keyLocalize);
}

// The first controller to wake claims the world's slot. A later one returns before slotWorld_ is
// set, so its OnDestroy leaves the pause listener and the slot of the first one alone.
void GameController::Awake() {
  GameController*& slot = world().Singleton<GameController>();
  if (slot && slot != this) {
    Debug::LogWarning("GameController: a second controller on \"" + gameObject()->Path() +
                      "\" is left unused");
    return;
  }
  slot = this;
  slotWorld_ = &world();
  // SetNotify picks its texts from these keys; the defaults apply only when the list is still
  // empty.
  if (keyLocalize.empty())
    keyLocalize = {"s_notify_1", "s_notify_2", "s_notify_3", "s_notify_4", "s_notify_5"};
  // The callback captures this, so the handle is kept for OnDestroy to remove it before the
  // controller goes away.
  pauseListener_ = world().Get<eng::Application>().onPause.AddListener(
      [this](bool paused) { OnApplicationPause(paused); });
}

// The timer goes first because its callback writes to this object. Clearing slotWorld_ at the end
// leaves the destructor nothing to do.
void GameController::OnDestroy() {
  CountTimePlay.Dispose();
  if (!slotWorld_) return;
  slotWorld_->Get<eng::Application>().onPause.RemoveListener(pauseListener_);
  if (slotWorld_->Singleton<GameController>() == this)
    slotWorld_->Singleton<GameController>() = nullptr;
  slotWorld_ = nullptr;
}

// Covers a controller that claimed the slot but got no OnDestroy, so the world does not keep a
// dangling pointer.
GameController::~GameController() {
  if (slotWorld_ && slotWorld_->Singleton<GameController>() == this)
    slotWorld_->Singleton<GameController>() = nullptr;
}

const DataLevels& GameController::dataLevels() const {
  return dataContains ? dataContains->dataLevels : EmptyCatalogue();
}

// The first read also writes 0 when the key is absent. InitControllers calls this for that effect
// alone and ignores the result.
int GameController::indexBG() {
  if (!eng::PlayerPrefs::HasKey(kBgUsedKey)) eng::PlayerPrefs::SetInt(kBgUsedKey, 0);
  return eng::PlayerPrefs::GetInt(kBgUsedKey, 0);
}

void GameController::SetIndexBG(int value) { eng::PlayerPrefs::SetInt(kBgUsedKey, value); }

void GameController::Start() {
  if (!kept()) return;
  ResolveSceneReferences();

  // The first launch of this version, a fresh install or an update.
  if (Config::VersionCodeAll() > DataManager::RememberCurrentVersion()) {
    // Storing the new code makes this branch run once per version: with 41 stored and 42 running
    // it writes 42, and the next launch compares 42 with 42 and skips it. The install time
    // therefore restarts with each update.
    DataManager::SetRememberCurrentVersion(Config::VersionCodeAll());
    DataManager::SetTimeInstallGame(corelinks::SecureNow());
  }
  // The engine has no full-screen mode to leave; only the screen lock applies.
  eng::Platform::Get().device->SetKeepScreenAwake(true);
  stateGame = StateGame::NONE;

  // Both handlers are registered before StartGame, so events posted while the first level loads
  // already reach them. Bind makes the controller the owner, which is why OnDestroy needs no
  // RemoveListener.
  EventDispatcherExtension::RegisterListener(
      this, EventID::START_LEVEL, EventCallback::Bind(this, &GameController::OnHandleStartLevel));
  EventDispatcherExtension::RegisterListener(
      this, EventID::COMPLETE_LEVEL,
      EventCallback::Bind(this, &GameController::OnHandleCompleteLevel));

  InitControllers();
  SetNotify();
  Debug::Log("FFFF: SetNotify");
  gamelinks::HomeLoadLevelUI(*this);
  Debug::Log("FFFF: LoadLevelUI");
  StartGame();
  Debug::Log("FFFF: StartGame");
  // Set last, because StartGame must still read false during start-up: that is what permits the
  // daily offer and keeps it from waking a level found in the scene.
  startedUp_ = true;
}

// Fills only references that are still empty. The catalogue must be loaded here, before StartGame,
// since StartLevel checks level numbers against it.
void GameController::ResolveSceneReferences() {
  // The main scene names none of these on the controller: each is the scene's only one.
  if (!dataContains) dataContains = gameObject()->GetComponent<DataContains>();
  if (dataContains && !dataContains->loaded()) dataContains->Load();
  if (!HomeScene) HomeScene = ::HomeScene::Current(world());
  if (!rewardLuckyGame) rewardLuckyGame = world().FindObjectOfType<RewardLuckyGame>(true);
  if (!rewardAccumulate) rewardAccumulate = world().FindObjectOfType<RewardAccumulate>(true);
}

void GameController::InitControllers() {
  Debug::Log("FFFF: InitControllers");
  adsController = ::AdsController::Instance();
  if (adsController)
    adsController->Init();
  else
    Debug::LogWarning("GameController: no AdsController in the scene, reward videos are off");
  Debug::Log("FFFF: InitControllers AnalyticsController");
  indexBG();
}

void GameController::SetNotify() {
  eng::Platform& platform = eng::Platform::Get();
  if (!platform.notifications) return;
  // Earlier reminders are dropped first, so each launch replaces the set instead of adding to it.
  platform.notifications->CancelAll();

  // Evaluated once per schedule call, so the three reminders can differ in text. The level number
  // is the one current at scheduling time, not at delivery.
  auto message = [this] {
    if (keyLocalize.empty()) return std::string();
    const std::string& key = keyLocalize[static_cast<size_t>(
        eng::Random::Range(0, static_cast<int>(keyLocalize.size())))];
    return FormatLevel(eng::Localization::Text(key), DataManager::CurrentLevel());
  };
  auto schedule = [&](int id, int64_t delayMs, int64_t repeatMs) {
    eng::NotificationRequest r;
    r.id = id;
    r.title = kNotifyTitle;
    r.text = message();
    r.delayMs = delayMs;
    r.repeatMs = repeatMs;
    const uint8_t red[4] = {255, 68, 68, 255};
    std::copy(red, red + 4, r.color);
    r.sound = r.vibrate = r.lights = true;
    r.largeIcon = "";
    r.soundName = "";
    r.channel = "default";
    platform.notifications->ScheduleRepeating(r);
  };
  // Seconds until the next time the clock shows `target` seconds after midnight.
  const double now = platform.deviceClock->Now().TimeOfDaySeconds();
  // At 13:00 with a noon target, 43200 - 46800 is -3600, and adding a day gives 82800 seconds, or
  // 23 hours. At exactly the target time the result is 0.
  auto until = [now](double target) {
    int64_t d = static_cast<int64_t>(target - now);
    if (now > target) d += kDaySeconds;
    return d;
  };
  schedule(ID_NOTIFY_PLAY_GAME1, until(12 * 3600) * 1000, kDaySeconds * 1000);
  schedule(ID_NOTIFY_PLAY_GAME2, until(20 * 3600 + 30 * 60) * 1000, kDaySeconds * 1000);
  const float hours =
      corelinks::RemoteFloat(StringHelper::ConfigRemote::CONFIG_PUSH_NOTI_OFFLINE, 24.0f);
  // The default of 24 hours gives 86400000 ms, used both as the first delay and as the period. As
  // each launch cancels and reschedules, the delay counts from the latest launch.
  const auto ms = static_cast<int64_t>(hours * 60.0f * 60.0f * 1000.0f);
  schedule(ID_NOTIFY_PLAY_GAME3, ms, ms);
}

void GameController::StartGame() {
  // Play runs this again from the home screen; the start-up already made this session's offer
  // (or, on the very first start, skipped it).
  if (!startedUp_ && !DataManager::FirstTimePlayGame()) ShowDailyReward();
  // Cleared only after the check above, so the very first launch skips the daily offer and the
  // next one can make it.
  if (DataManager::FirstTimePlayGame()) DataManager::SetFirstTimePlayGame(false);
  Debug::Log(std::string("FFFF: StartGame IsSpawnLevel:") + (IsSpawnLevel ? "True" : "False"));
  if (IsSpawnLevel) {
    StartLevel(DataManager::CurrentLevel());
  } else {
    // Found asleep when the home screen put it to sleep.
    currentLevel = world().FindObjectOfType<BaseLevel>(startedUp_);
    if (BaseLevel* level = currentLevel.get(); level && startedUp_)
      level->gameObject()->SetActive(true);
  }
  gamelinks::HomeUpdateUI(*this);
}

// Without the home button stateGame keeps its value. With it the state becomes NONE, so UseHint
// refuses to spend and a pause is not recorded. The level object is kept, for StartLevel or
// StartGame to wake or replace.
void GameController::EnterHome(bool fromHomeButton) {
  if (fromHomeButton) stateGame = StateGame::NONE;
  ClearPlayTime();
  gamelinks::HomeDisableHand(*this);
  // The level under the home screen sleeps until a level is started: one that solves itself
  // while it waits would otherwise win on the home screen.
  if (BaseLevel* level = currentLevel.get()) level->gameObject()->SetActive(false);
}

// The timer is stopped before the values are zeroed, so no further tick can overwrite them;
// counting resumes with the next START_LEVEL.
void GameController::ClearPlayTime() {
  CountTimePlay.Dispose();
  timePlay = 0;
  timeSpan = std::chrono::seconds(0);
  gamelinks::HomeSetTimePlayUI(*this, 0);
}

void GameController::ShowDailyReward() {
  const eng::DateTime now = corelinks::SecureNow();
  // Only the day numbers are compared, not the years.
  if (DataManager::LastTimeOpenGame().DayOfYear() < now.DayOfYear()) {
    // Storing today's date makes a second call on the same day compare equal and do nothing. The
    // day index moves on by one, so an absent index of -1 becomes 0 at the first offer.
    DataManager::SetLastTimeOpenGame(now);
    DataManager::SetDailyRewardID(DataManager::DailyRewardID() + 1);
    DataManager::SetCanClaimDailyRewardToday(true);
    gamelinks::OpenDailyRewardPanel();
  }
}

void GameController::DestroyCurrentLevel() {
  if (BaseLevel* level = currentLevel.get()) world().Destroy(level->gameObject());
  // Emptied at once, so if the following LoadLevel fails, currentLevel is empty rather than
  // pointing at the old level.
  currentLevel.Reset();
}

// Callers run DestroyCurrentLevel first, as this only replaces the reference. On failure it logs
// and returns with currentLevel untouched.
void GameController::LoadLevel(int level) {
  const std::string name = DataLevels::GetLevel(level).NAME_LEVEL;
  eng::GameObject* root =
      eng::Templates::Instantiate(world(), kLevelFolder + name, gamelinks::LevelParent(*this));
  if (!root) {
    Debug::LogError("GameController: the level template " + std::string(kLevelFolder) + name +
                    " could not be loaded");
    return;
  }
  root->SetName(name);  // the play runner finds the level by this name
  BaseLevel* script = root->GetComponent<BaseLevel>();
  if (!script) {
    Debug::LogError("GameController: " + std::string(kLevelFolder) + name +
                    " has no level script on its root");
    return;
  }
  // Before the level's own start, so that it sees its number.
  script->ID = level;
  currentLevel = script;
  // The old level's time is not shown for the new one, not even until the first tick.
  ClearPlayTime();
}

void GameController::StartLevel(int level) {
  // Undoes the zero time scale left by PauseGame.
  world().SetTimeScale(1);
  stateGame = StateGame::PLAYING;
  gamelinks::HomeDisableAllPanel(*this);
  gamelinks::HomeDisableHand(*this);
  // A locked number changes neither the stored level nor the loaded one, though the state is
  // already PLAYING and the panels are closed.
  if (DataManager::GetLevelUnlocked(level)) {
    DataManager::SetCurrentLevel(level);
    // Only listed levels are ever loaded; anything else plays the first one.
    if (!dataLevels().Contains(level)) {
      const int first = dataLevels().First();
      // First() gives 0 for an empty catalogue. Returning here, before DestroyCurrentLevel, leaves
      // any loaded level in place.
      if (first == 0) {
        Debug::LogError("GameController: the level catalogue is empty; no level to play");
        gamelinks::LuckyGameInitState(*this);
        return;
      }
      Debug::LogWarning("GameController: level " + std::to_string(level) +
                        " is not in the catalogue; playing level " + std::to_string(first));
      DataManager::SetCurrentLevel(first);
    }
    DestroyCurrentLevel();
    // Read back rather than taken from the parameter, because the fallback may have replaced it:
    // an unlisted 99 with 1 as the first level loads 1, and 1 is also what stays stored.
    const int current = DataManager::CurrentLevel();
    Debug::Log("nameLevel " + DataLevels::GetLevel(current).NAME_LEVEL);
    LoadLevel(current);
  }
  // A locked level keeps the old one on screen, awake again if the home screen put it to sleep.
  if (BaseLevel* kept = currentLevel.get()) kept->gameObject()->SetActive(true);
  gamelinks::LuckyGameInitState(*this);
}

void GameController::NextLevel() {
  // Counts from the loaded level's own number, and from the stored one only when nothing is
  // loaded. NextAfter returns 0 when no later level is listed.
  const int from = currentLevel ? currentLevel->ID : DataManager::CurrentLevel();
  const int next = dataLevels().NextAfter(from);
  if (BaseLevel* level = currentLevel.get()) level->ID = next ? next : from + 1;
  if (next == 0) {
    Debug::Log(StringHelper::StringColor("Out of max level ! Please Update !!!", ColorString::red));
    StartLevel(dataLevels().First());
    // Over the first level, which is already there when the player closes it.
    gamelinks::ShowNotice("s_all_levels_done_title", "s_all_levels_done");
    return;
  }
  DestroyCurrentLevel();
  // SetLevelUnlocked stores whatever it gets, so this comparison keeps a replay from lowering
  // progress: with 10 unlocked, a next of 4 writes nothing and 11 writes 11. It must precede
  // StartLevel, which does not load a locked level.
  if (next >= DataManager::GetHighestLevelUnlocked()) DataManager::SetLevelUnlocked(next);
  StartLevel(next);
}

// Reloads the stored level without going through StartLevel, so the time scale, stateGame and open
// panels stay as they are; a successful load resets the play time.
void GameController::ResetLevel() {
  DestroyCurrentLevel();
  LoadLevel(DataManager::CurrentLevel());
}

void GameController::UseHint(int value, ReasonUseHint reasonUseHint) {
  // With 3 hints a cost of 5 gives -2 and opens the panel with nothing spent, while a cost of 3
  // gives 0 and passes. PauseGame also sets NONE, so a paused game refuses too.
  if (DataManager::Hint() - value < 0 || stateGame == StateGame::NONE || !currentLevel) {
    gamelinks::OpenMoreHintPanel();
    return;
  }
  // Payment and logging come before the effect, because NextLevel replaces currentLevel and the
  // log needs the number of the level the hint was used on.
  DataManager::AddHint(-value);
  ::AnalyticsController::LogUseHint(currentLevel->ID, reasonUseHint, value);
  if (reasonUseHint == ReasonUseHint::SkipLevel)
    NextLevel();
  else if (reasonUseHint == ReasonUseHint::Suggest)
    currentLevel->UseHint();
  gamelinks::HomeUpdateUI(*this);
}

// The hints are added with or without a level; only the analytics entry needs one for its number.
void GameController::AddHint(int value, Reason reason) {
  DataManager::AddHint(value);
  if (BaseLevel* level = currentLevel.get()) ::AnalyticsController::LogAddHint(level->ID, reason);
  gamelinks::HomeUpdateUI(*this);
}

void GameController::ShowTutorial(eng::GameObject* target) {
  gamelinks::HomeShowHand(*this, target);
}

void GameController::ShowSuggestHint() {
  // A level asleep under the home screen suggests nothing (its timers still run).
  if (BaseLevel* level = currentLevel.get(); level && !level->gameObject()->activeInHierarchy())
    return;
  gamelinks::HomeSuggestHint(*this);
}

// StartLevel is what sets both values back, to PLAYING and a time scale of 1.
void GameController::PauseGame() {
  stateGame = StateGame::NONE;
  world().SetTimeScale(0);
}

void GameController::GetDataUpdateVersion() { gamelinks::StartUpdateCheck(*this); }

// Acts only on a version newer than the running one. Status 2 opens the box every time, status 1
// respects the player's opt-out and the minimum interval, and other values do nothing.
void GameController::SetUpdate(const UpdateStatus& updateData) {
  if (Config::VersionCodeAll() >= updateData.version) return;
  if (updateData.status == 2) {
    gamelinks::OpenUpdateBox(updateData);
    return;
  }
  // The opt-out query can clear its flag for a newer version, so the status test comes first and
  // keeps other statuses from triggering that.
  if (updateData.status != 1 || DataManager::IsDontShowAgainPopupUpdate(updateData.version)) return;
  // The absolute value lets a clock that was set back count as elapsed time: -7200 becomes 7200
  // seconds, enough for an offset of 3600 but not for 86400.
  const int64_t since = std::llabs(eng::DateTime::WholeSecondsBetween(
      DataManager::LastTimeShowPopupUpdate(), eng::Platform::Get().deviceClock->Now()));
  if (since >= updateData.offset_show) gamelinks::OpenUpdateBox(updateData);
}

void GameController::OnHandleStartLevel() {
  Debug::Log(StringHelper::StringColor("OnHandleStartLevel", ColorString::yellow));
  ::AnalyticsController::SetUserProperty("Highest_Level_Unlocked",
                                         std::to_string(DataManager::GetHighestLevelUnlocked()));
  // Stops the previous count, so a repeated START_LEVEL does not leave two timers writing
  // timePlay.
  CountTimePlay.Dispose();
  // Ticks count 0, 1, 2, ... the first one a period after the start.
  auto ticks = std::make_shared<int64_t>(0);
  // The shared counter keeps one count across copies of the callback, and each start gets a new
  // one. Six seconds in, the sixth tick sets timePlay to 5.
  CountTimePlay = eng::Timer::Interval(gameObject(), 1.0f, [this, ticks] {
    const int64_t n = (*ticks)++;
    timePlay = static_cast<float>(n);
    timeSpan = std::chrono::seconds(n);
    gamelinks::HomeSetTimePlayUI(*this, timeSpan.count());
  });
}

void GameController::OnHandleCompleteLevel() {
  Debug::Log(StringHelper::StringColor("OnHandleCompleteLevel", ColorString::yellow));
  stateGame = StateGame::END_LEVEL;
  BaseLevel* level = currentLevel.get();
  // The tip is looked up by IDQuestion, while the analytics below use ID. Without a level the
  // stored number picks the tip and nothing is logged.
  const int idQuestion = level ? level->IDQuestion : DataManager::CurrentLevel();
  gamelinks::OpenCongratulationPanel(eng::Localization::Text(StringHelper::TipsLevel(idQuestion)));
  // Stopping the timer leaves timePlay at its last tick, which is the value logged below.
  CountTimePlay.Dispose();
  gamelinks::HomeDisableHand(*this);
  if (level) {
    ::AnalyticsController::LogTimePlayLevel(level->ID, std::trunc(timePlay));
    ::AnalyticsController::LogWinLevel(level->ID);
  }
}

// Runs from the onPause listener added in Awake. Resuming writes nothing, nor does pausing at home
// or after the level has ended.
void GameController::OnApplicationPause(bool paused) {
  if (paused && stateGame == StateGame::PLAYING)
    DataManager::SetLastTimeOpenGame(corelinks::SecureNow());
}

/*
 * Keeps the player's progress, switches and timestamps in PlayerPrefs and reads a few remote
 * settings. No value is cached here: getters ask the store again, and setters go through small
 * helpers that fix the encoding and decide whether Save() follows at once. Switches are stored as
 * 1 or 0. Date-times use two encodings, tick numbers and culture text, which also differ in what
 * an absent key answers, so a key must be read and written by the matching pair.
 */
#include "core/DataManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <set>
#include <string>

#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

using eng::DateTime;
using eng::PlayerPrefs;
using Keys = StringHelper;

namespace {

bool GetBool(const char* key, bool defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

// With save false the value is set without a Save() here, so it relies on a later one.
void SetInt(const std::string& key, int value, bool save) {
  PlayerPrefs::SetInt(key, value);
  if (save) PlayerPrefs::Save();
}

void SetBool(const std::string& key, bool value, bool save) { SetInt(key, value ? 1 : 0, save); }

std::string LevelPassedKey(int levelIndex) {
  return Keys::LEVEL_PASSED + std::to_string(levelIndex);
}

// A stored date-time that cannot be read is reported once per key; the read answers the default.
void ReportUnreadable(const char* key, const std::string& text, const char* expected) {
  static std::set<std::string> reported;
  if (!reported.insert(key).second) return;
  eng::Debug::LogWarning(std::string("DataManager: stored \"") + key + "\" = \"" + text +
                         "\" is not " + expected + "; using the default");
}

std::string TickText(DateTime value) {
  return std::to_string(value.ToBinary(corelinks::LocalUtcOffsetSeconds()));
}

// A first read is also a write: it stores the epoch, so the key exists from then on. Unreadable
// text answers the epoch too, but stays in the store as it is.
DateTime GetTickDateTime(const char* key) {
  if (!PlayerPrefs::HasKey(key)) {
    DateTime epoch = DateTime::UnixEpochUtc();
    PlayerPrefs::SetString(key, TickText(epoch));
    PlayerPrefs::Save();
    return epoch;
  }
  std::string text = PlayerPrefs::GetString(key);
  long long binary = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // The number must fill the whole text: for "123x" the parse succeeds but end stops at the x, so
  // the text is refused.
  if (ec != std::errc() || end != text.data() + text.size()) {
    ReportUnreadable(key, text, "a tick date-time");
    return DateTime::UnixEpochUtc();
  }
  return DateTime::FromBinary(binary, corelinks::LocalUtcOffsetSeconds());
}

void SetTickDateTime(const char* key, DateTime value) {
  PlayerPrefs::SetString(key, TickText(value));
  PlayerPrefs::Save();
}

DateTime GetCultureDateTime(const char* key) {
  // An absent key reads as a day ago. That is not written back, so the answer moves along with the
  // clock until a time is stored.
  DateTime fallback = corelinks::SecureNow().AddDays(-1);
  std::string text = PlayerPrefs::GetString(key, fallback.ToCultureString());
  if (std::optional<DateTime> t = DateTime::ParseCulture(text)) return *t;
  ReportUnreadable(key, text, "a date-time of this device's culture");
  return fallback;
}

void SetCultureDateTime(const char* key, DateTime value) {
  PlayerPrefs::SetString(key, value.ToCultureString());
  PlayerPrefs::Save();
}

}  // namespace

// ---- hints ------------------------------------------------------------------------------------

int DataManager::Hint() {
  // The remote starting allowance is clamped like every hint write: never below 0.
  const int allowance = std::max(0, corelinks::RemoteInt(Keys::ConfigRemote::DEFAULT_HINT, 2));
  // The allowance is not stored here, so the count follows the remote setting until the first
  // AddHint() writes a number.
  return PlayerPrefs::GetInt(Keys::HINT, allowance);
}

// A negative value takes hints away: 2 hints and -3 make -1, which is stored as 0.
void DataManager::AddHint(int value) {
  // Wide sum: a large grant must not wrap around to a negative count.
  long long sum = static_cast<long long>(Hint()) + value;
  int clamped = static_cast<int>(sum < 0 ? 0 : sum > INT_MAX ? INT_MAX : sum);
  SetInt(Keys::HINT, clamped, true);
  // Posted after the store is updated, so a listener that calls Hint() gets the new count. It goes
  // out even when clamping left the count unchanged.
  EventDispatcherExtension::PostEvent(nullptr, EventID::HINT_CHANGE);
}

// ---- levels -----------------------------------------------------------------------------------

int DataManager::CurrentLevel() { return PlayerPrefs::GetInt(Keys::CURRENT_LEVEL, 1); }
void DataManager::SetCurrentLevel(int level) { SetInt(Keys::CURRENT_LEVEL, level, true); }

int DataManager::GetHighestLevelUnlocked() {
  return PlayerPrefs::GetInt(Keys::HIGHEST_LEVEL_UNLOCKED, 1);
}
// One number covers the whole range: with 7 stored, levels up to 7 are unlocked and 8 is not.
bool DataManager::GetLevelUnlocked(int levelIndex) {
  return GetHighestLevelUnlocked() >= levelIndex;
}
// Stores the number as given, without comparing it with the old one, so a lower number locks
// levels again.
void DataManager::SetLevelUnlocked(int levelIndex) {
  SetInt(Keys::HIGHEST_LEVEL_UNLOCKED, levelIndex, true);
}

bool DataManager::GetLevelPassed(int levelIndex) {
  return GetBool(LevelPassedKey(levelIndex).c_str(), false);
}
void DataManager::SetLevelPassed(int levelIndex, bool isPassed) {
  SetBool(LevelPassedKey(levelIndex), isPassed, true);
}

// ---- switches ---------------------------------------------------------------------------------

bool DataManager::OnVibration() { return GetBool(Keys::ONOFF_VIBRATION, true); }
void DataManager::SetOnVibration(bool on) { SetBool(Keys::ONOFF_VIBRATION, on, true); }

int DataManager::DailyRewardID() { return PlayerPrefs::GetInt(Keys::DAILY_REWARD_ID, -1); }
// The stored ID decides, not the new one. At 5, passing 6 stores 6; at 6, the next call stores -1
// whatever it is given, the same answer an empty store gives.
void DataManager::SetDailyRewardID(int id) {
  SetInt(Keys::DAILY_REWARD_ID, DailyRewardID() < 6 ? id : -1, true);
}

// Stored inverted, with 0 for "can claim", so an absent key means the reward is open.
bool DataManager::CanClaimDailyRewardToday() {
  return PlayerPrefs::GetInt(Keys::CAN_CLAIM_DAILY_REWARD, 0) == 0;
}
void DataManager::SetCanClaimDailyRewardToday(bool can) {
  SetInt(Keys::CAN_CLAIM_DAILY_REWARD, can ? 0 : 1, true);
}

bool DataManager::SuggestedHint() { return GetBool(Keys::SUGGESTED_HINT, false); }
void DataManager::SetSuggestedHint(bool suggested) {
  SetBool(Keys::SUGGESTED_HINT, suggested, true);
}

bool DataManager::FirstTimePlayGame() { return GetBool(Keys::FIRST_TIME_PLAY_GAME, true); }
void DataManager::SetFirstTimePlayGame(bool first) {
  SetBool(Keys::FIRST_TIME_PLAY_GAME, first, false);
}

bool DataManager::IsRated_5_Star() { return GetBool(Keys::RATED_5_STAR, false); }
void DataManager::SetIsRated_5_Star(bool rated) { SetBool(Keys::RATED_5_STAR, rated, false); }

namespace {
constexpr const char* kRememberCurrentVersion = "Remember_Current_Version";
constexpr const char* kNewestVersionInStore = "newest_version_in_store";
constexpr const char* kDontShowAgainPopupUpdate = "IsDontShowAgain_PopupUpdate";
}  // namespace

// 0 when nothing is remembered, which lies below the current Config::VersionCodeAll(): 2020112900
// / 100 = 20201129.
int DataManager::RememberCurrentVersion() {
  return PlayerPrefs::GetInt(kRememberCurrentVersion, 0);
}
void DataManager::SetRememberCurrentVersion(int version) {
  SetInt(kRememberCurrentVersion, version, true);
}

int DataManager::NewestVersionInStoreCache() {
  return PlayerPrefs::GetInt(kNewestVersionInStore, 0);
}
void DataManager::SetNewestVersionInStoreCache(int version) {
  SetInt(kNewestVersionInStore, version, true);
}

bool DataManager::IsDontShowAgain_PopupUpdate() {
  return GetBool(kDontShowAgainPopupUpdate, false);
}
void DataManager::SetIsDontShowAgain_PopupUpdate(bool dontShow) {
  SetBool(kDontShowAgainPopupUpdate, dontShow, false);
}

// The player's choice holds for the cached store version and those below it. With 105 cached,
// asking for 105 answers the stored flag; asking for 106 clears the flag, caches 106 and answers
// false, and later calls for 106 read the flag again.
bool DataManager::IsDontShowAgainPopupUpdate(int NewVersion) {
  if (NewestVersionInStoreCache() >= NewVersion) return IsDontShowAgain_PopupUpdate();
  // Cleared without a save of its own; the version write that follows calls Save().
  SetIsDontShowAgain_PopupUpdate(false);
  SetNewestVersionInStoreCache(NewVersion);
  return false;
}

// ---- date-times -------------------------------------------------------------------------------

DateTime DataManager::LastTimeOpenGame() { return GetTickDateTime(Keys::LAST_TIME_OPEN_GAME); }
void DataManager::SetLastTimeOpenGame(DateTime value) {
  SetTickDateTime(Keys::LAST_TIME_OPEN_GAME, value);
}
// On an empty store this answers and records the Unix epoch, so an install time not yet set shows
// as that value, not as a missing key.
DateTime DataManager::TimeInstallGame() { return GetTickDateTime(Keys::TIME_INSTALL_GAME); }
void DataManager::SetTimeInstallGame(DateTime value) {
  SetTickDateTime(Keys::TIME_INSTALL_GAME, value);
}

DateTime DataManager::TimeLastRandomMaxHint() {
  return GetCultureDateTime(Keys::TIME_LAST_RANDOM_MAX_HINT);
}
void DataManager::SetTimeLastRandomMaxHint(DateTime value) {
  SetCultureDateTime(Keys::TIME_LAST_RANDOM_MAX_HINT, value);
}
DateTime DataManager::TimeOpenRewardLucky() {
  return GetCultureDateTime(Keys::TIME_OPEN_REWARDLUCKY);
}
void DataManager::SetTimeOpenRewardLucky(DateTime value) {
  SetCultureDateTime(Keys::TIME_OPEN_REWARDLUCKY, value);
}
DateTime DataManager::TimeLastShareAddHint() {
  return GetCultureDateTime(Keys::TIME_LAST_SHARE_ADD_HINT);
}
void DataManager::SetTimeLastShareAddHint(DateTime value) {
  SetCultureDateTime(Keys::TIME_LAST_SHARE_ADD_HINT, value);
}
DateTime DataManager::LastTimeShowPopupUpdate() {
  return GetCultureDateTime(Keys::TIME_LAST_SHOW_POPUP_UPDATE);
}
void DataManager::SetLastTimeShowPopupUpdate(DateTime value) {
  SetCultureDateTime(Keys::TIME_LAST_SHOW_POPUP_UPDATE, value);
}

// ---- remote values ----------------------------------------------------------------------------

float DataManager::TimeDelayShowRewardLucky() {
  // Nothing is kept here: a call before the remote configuration starts gets 3.5, and a later one
  // may get another value.
  return corelinks::RemoteFloat(Keys::ConfigRemote::TIME_DELAY_SHOW_REWARD_LUCKY_END_GAME, 3.5f);
}
int DataManager::TimeDelayShareAddHint() {
  return corelinks::RemoteInt(Keys::ConfigRemote::TIME_DELAY_SHARE_ADD_HINT, 86400);
}

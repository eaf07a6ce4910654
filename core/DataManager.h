#pragma once
// The player's persistent state. No state of its own: every read and write goes straight to the
// running world's preference store. Booleans are stored as 1/0; "saved" writes are followed by
// an explicit save of the store.
#include "engine/platform/DateTime.h"

struct DataManager {
  // Hints: the stored count, or the remote "default_hint" until the first change.
  static int Hint();
  // The only way to change hints (negative spends): clamped to 0..2147483647, saved, then
  // HINT_CHANGE is posted.
  static void AddHint(int value);

  static int CurrentLevel();  // 1 when absent
  static void SetCurrentLevel(int level);

  static int GetHighestLevelUnlocked();  // 1 when absent
  static bool GetLevelUnlocked(int levelIndex);
  // Stores levelIndex as is; the caller compares with the stored value.
  static void SetLevelUnlocked(int levelIndex);
  static bool GetLevelPassed(int levelIndex);
  static void SetLevelPassed(int levelIndex, bool isPassed);

  static bool OnVibration();  // on when absent
  static void SetOnVibration(bool on);

  // Day index of the daily calendar, -1 when absent. A write while 6 (or more) is stored puts -1
  // instead, whatever is passed.
  static int DailyRewardID();
  static void SetDailyRewardID(int id);
  static bool CanClaimDailyRewardToday();  // stored inverted: 0 = true
  static void SetCanClaimDailyRewardToday(bool can);

  static bool SuggestedHint();
  static void SetSuggestedHint(bool suggested);
  static bool FirstTimePlayGame();  // true when absent; not saved
  static void SetFirstTimePlayGame(bool first);
  static bool IsRated_5_Star();  // not saved
  static void SetIsRated_5_Star(bool rated);
  static int RememberCurrentVersion();
  static void SetRememberCurrentVersion(int version);
  static int NewestVersionInStoreCache();
  static void SetNewestVersionInStoreCache(int version);
  static bool IsDontShowAgain_PopupUpdate();  // not saved
  static void SetIsDontShowAgain_PopupUpdate(bool dontShow);
  // False, and the flag cleared, once the store offers a newer version than the cached one.
  static bool IsDontShowAgainPopupUpdate(int NewVersion);

  // Tick date-time keys: 1970-01-01 UTC when absent, written back on that first read.
  static eng::DateTime LastTimeOpenGame();
  static void SetLastTimeOpenGame(eng::DateTime value);
  static eng::DateTime TimeInstallGame();
  static void SetTimeInstallGame(eng::DateTime value);

  // Culture date-time keys: one day before the tamper-resistant clock's now when absent (or
  // unreadable), not written.
  static eng::DateTime TimeLastRandomMaxHint();
  static void SetTimeLastRandomMaxHint(eng::DateTime value);
  static eng::DateTime TimeOpenRewardLucky();
  static void SetTimeOpenRewardLucky(eng::DateTime value);
  static eng::DateTime TimeLastShareAddHint();
  static void SetTimeLastShareAddHint(eng::DateTime value);
  static eng::DateTime LastTimeShowPopupUpdate();
  static void SetLastTimeShowPopupUpdate(eng::DateTime value);

  // From the remote configuration.
  static float TimeDelayShowRewardLucky();  // minutes
  static int TimeDelayShareAddHint();       // seconds

  // The tick encoding of 1970-01-01 00:00:00 UTC as stored.
  static constexpr long long kEpochUtcBinary = 5233041986427387904LL;
};

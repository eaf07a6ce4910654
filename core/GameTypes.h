#pragma once
// Enumerations of the play state and of the hint economy; values are fixed (they are logged and
// compared as numbers) and analytics sends them by name.
#include <string>

enum class StateGame : int { NONE = 0, PLAYING = 1, END_LEVEL = 2 };

// Why hints are spent.
enum class ReasonUseHint : int { Suggest = 0, SkipLevel = 1 };

// Why hints are added. 1 is reserved.
enum class Reason : int { DailyReward = 0, Ads = 2 };

// The member's name ("SkipLevel"); a value without a name reads as its number.
std::string StateGameName(StateGame state);
std::string ReasonUseHintName(ReasonUseHint reason);
std::string ReasonName(Reason reason);

/*
 * Turns state and reason values into text, with one switch per enumeration and the plain number as
 * the last resort.
 */
#include "core/GameTypes.h"

#include <string>

std::string StateGameName(StateGame state) {
  switch (state) {
    case StateGame::NONE:
      return "NONE";
    case StateGame::PLAYING:
      return "PLAYING";
    case StateGame::END_LEVEL:
      return "END_LEVEL";
  }
  // Reached only by a value cast from a number that has no member.
  return std::to_string(static_cast<int>(state));
}

std::string ReasonUseHintName(ReasonUseHint reason) {
  switch (reason) {
    case ReasonUseHint::Suggest:
      return "Suggest";
    case ReasonUseHint::SkipLevel:
      return "SkipLevel";
  }
  return std::to_string(static_cast<int>(reason));
}

std::string ReasonName(Reason reason) {
  switch (reason) {
    case Reason::DailyReward:
      return "DailyReward";
    case Reason::Ads:
      return "Ads";
  }
  // The reserved value 1 has no member, so it comes out as "1".
  return std::to_string(static_cast<int>(reason));
}

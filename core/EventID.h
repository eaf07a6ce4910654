#pragma once
// Events of the game's bus. Values are fixed: they are logged and compared as numbers.
#include <string>

enum class EventID {
  NONE = 0,
  START_GAME = 1,
  COMPLETE_LEVEL = 2,
  START_LEVEL = 3,
  CLAIM_DAILY_REWARD = 4,
  EXIT_GAME = 5,
  // 6 is reserved and has no name.
  CHANGE_LANGUAGE = 7,
  HINT_CHANGE = 8,
  GO_SETTING = 9,
  GO_SELECT_LEVEL = 10,
  GO_SHOP = 11,
  METEORITE_COLLISION_EARTH = 12,
};

// The member's name ("GO_SHOP"); a value without a name reads as its number.
std::string EventIDName(EventID id);

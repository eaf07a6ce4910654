/*
 * Turns event ids into readable text for log messages, with one switch case per named member.
 */
#include "core/EventID.h"

std::string EventIDName(EventID id) {
  // There is no default label, so a compiler can warn when a new member lacks its case.
  switch (id) {
    case EventID::NONE:
      return "NONE";
    case EventID::START_GAME:
      return "START_GAME";
    case EventID::COMPLETE_LEVEL:
      return "COMPLETE_LEVEL";
    case EventID::START_LEVEL:
      return "START_LEVEL";
    case EventID::CLAIM_DAILY_REWARD:
      return "CLAIM_DAILY_REWARD";
    case EventID::EXIT_GAME:
      return "EXIT_GAME";
    case EventID::CHANGE_LANGUAGE:
      return "CHANGE_LANGUAGE";
    case EventID::HINT_CHANGE:
      return "HINT_CHANGE";
    case EventID::GO_SETTING:
      return "GO_SETTING";
    case EventID::GO_SELECT_LEVEL:
      return "GO_SELECT_LEVEL";
    case EventID::GO_SHOP:
      return "GO_SHOP";
    case EventID::METEORITE_COLLISION_EARTH:
      return "METEORITE_COLLISION_EARTH";
  }
  // Values without a case end up here; the reserved 6 gives "6".
  return std::to_string(static_cast<int>(id));
}

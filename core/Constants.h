#pragma once
// Shared constants: build version and links, preference keys, localization key builders, remote
// setting names, popup template paths and object tags. All compile-time, so usable from any
// static initialiser.
#include <string>

struct Config {
  static constexpr int versionCode = 2020112900;
  // The version compared with the remembered one and with the update-control answer.
  static constexpr int VersionCodeAll() { return versionCode / 100; }
  static constexpr const char* package_name = "com.quorvel.app";
  static constexpr const char* OPEN_LINK_RATE =
      "https://store.quorvel.example/apps/details?id=com.quorvel.app";
  static constexpr const char* LinkFeedback = "https://quorvel.example/feedback";
  static constexpr const char* LinkPolicy = "https://quorvel.example/privacy-policy";
  static constexpr const char* LinkTerm = "https://quorvel.example/terms";
  static constexpr int ID_GAME = 1;
  // The update-control endpoint's path and query, after the server address of the data folder's
  // "update_control_url". Placeholders: {code} the app's registration code there (the setting
  // "update_control_code"); {0}..{5} date_install, version, deviceID, country, id_partner,
  // packageName.
  static constexpr const char* LINK_SERVER_GET_VERSION_UPDATE =
      "/android/apps/control-new.php?code={code}"
      "&date_install={0}&version={1}&deviceID={2}&country={3}&id_partner={4}&packageName={5}";
};

// Colours of developer log lines.
enum class ColorString { yellow = 0, green = 1, red = 2 };

struct StringHelper {
  // Preference keys.
  static constexpr const char* HINT = "HINT";
  static constexpr const char* LAST_TIME_OPEN_GAME = "LAST_TIME_OPEN_GAME";
  static constexpr const char* DAILY_REWARD_ID = "DAILY_REWARD_ID";
  static constexpr const char* CAN_CLAIM_DAILY_REWARD = "CAN_CLAIM_DAILY_REWARD";
  static constexpr const char* CURRENT_LEVEL = "CURRENT_LEVEL";
  static constexpr const char* LEVEL_PASSED = "LEVEL_PASSED_";  // + level number
  static constexpr const char* HIGHEST_LEVEL_UNLOCKED = "HIGHEST_LEVEL_UNLOCKED";
  static constexpr const char* SUGGESTED_HINT = "SUGGESTED_HINT";
  static constexpr const char* ONOFF_VIBRATION = "ONOFF_VIBRATION";
  static constexpr const char* FIRST_TIME_PLAY_GAME = "frist_time_play_game";
  static constexpr const char* TIME_OPEN_REWARDLUCKY = "TIME_OPEN_REWARDLUCKY";
  static constexpr const char* TIME_LAST_RANDOM_MAX_HINT = "TIME_LAST_RANDOM_MAX_HINT";
  static constexpr const char* TIME_LAST_SHARE_ADD_HINT = "TIME_LAST_SHARE_ADD_HINT";
  static constexpr const char* TIME_LAST_SHOW_POPUP_UPDATE = "TIME_LAST_SHOW_POPUP_UPDATE";
  static constexpr const char* TIME_INSTALL_GAME = "TIME_INSTALL_GAME";
  static constexpr const char* RATED_5_STAR = "rated_5_star";

  // Localization key prefixes, followed by a level's IDQuestion.
  static constexpr const char* QUESTION_LEVEL = "ques_level_";
  static constexpr const char* HINT_LEVEL = "hint_level_";
  static constexpr const char* TIPS_LEVEL = "tips_level_";

  static std::string QuestionLevel(int id) { return QUESTION_LEVEL + std::to_string(id); }
  static std::string HintLevel(int id) { return HINT_LEVEL + std::to_string(id); }
  static std::string TipsLevel(int id) { return TIPS_LEVEL + std::to_string(id); }

  // Wraps str in a rich-text colour tag; an unknown colour leaves it as it is.
  static std::string StringColor(const std::string& str, ColorString color);

  // Names of the remote settings.
  struct ConfigRemote {
    static constexpr const char* LEVEL_SHOW_REWARD_GAME = "level_show_reward_in_level";
    static constexpr const char* TIME_APPEAR_REWARD = "time_appear_reward_in_level";
    static constexpr const char* DELAY_SHOW_REWARD = "delay_show_reward_in_level";
    static constexpr const char* TIME_DELAY_SHOW_REWARD_LUCKY_END_GAME =
        "delay_show_reward_end_game";
    static constexpr const char* LEVEL_SHOW_REWARD_END_GAME = "level_show_reward_end_game";
    static constexpr const char* PERCENT_3_LUCKY_BOX = "percent_3_lucky_box";
    static constexpr const char* PERCENT_2_LUCKY_BOX = "percent_2_lucky_box";
    static constexpr const char* LEVEL_SHOW_FIRST_TIME_DAILY_REWARD =
        "level_show_first_time_daily_reward";
    static constexpr const char* ON_OFF_SHARE_ADD_HINT = "on_share_add_hint";
    static constexpr const char* TIME_DELAY_SHARE_ADD_HINT = "time_delay_share_add_hint";
    static constexpr const char* CONFIG_PUSH_NOTI_OFFLINE = "config_push_noti_offline";
    static constexpr const char* DEFAULT_HINT = "default_hint";
    static constexpr const char* ON_OFF_RATE_LOW = "on_rate_low";
    static constexpr const char* PERCENT_ADD_REWARD_LEVEL = "percent_add_reward_level";
    static constexpr const char* PERCENT_REWARD_3_ACCUMULATE = "percent_reward_3_accumulate";
    static constexpr const char* NUM_REWARD_ACCUMULATE = "num_reward_accumulate";
    static constexpr const char* LEVELS_SHOW_RATE = "levels_show_rate";
    static constexpr const char* ON_OFF_MIX_BUTTON_NEXT = "on_off_mix_button_next";
    static constexpr const char* DELAY_LEVEL_MIX_BUTTON_NEXT = "delay_level_mix_button_next";
    static constexpr const char* ON_OFF_TUT_RATE = "on_off_tut_rate";
  };
};

// Resource paths of the popup templates.
struct PopupPaths {
  static constexpr const char* PANEL_DAILY_REWARD = "UI/Panel_DailyReward";
  static constexpr const char* PANEL_HINT = "UI/Panel_Hint";
  static constexpr const char* PANEL_MORE_HINT = "UI/Panel_MoreHint";
  static constexpr const char* PANEL_CONGRATULATION = "UI/Panel_Congratulation";
  static constexpr const char* CONFIRM_POPUP = "UI/ConfirmBox";
  static constexpr const char* WAITING_BOX = "UI/WaitingBox";
  static constexpr const char* RATE_BOX = "UI/RateBox";
  static constexpr const char* QUIT_BOX = "UI/QuitBox";
  static constexpr const char* LANGUAGE_BOX = "UI/LanguageBox";
  static constexpr const char* REWARDLUCKYBOX = "UI/RewardLuckyBox";
  static constexpr const char* SKIP_BOX = "UI/SkipBox";
  static constexpr const char* REWARD_SHOW_BOX = "UI/RewardShowBox";
  static constexpr const char* UPDATE_NEW_VERSION_BOX = "UI/UpdateNewVersionBox";
};

// Object tags of Level 84 and its companions.
struct Tag {
  static constexpr const char* EARTH_TAG = "Earth";
  static constexpr const char* METEORITE = "Meteorite";
  static constexpr const char* SHIELD_TAG = "shield";
};

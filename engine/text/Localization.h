#pragma once
// Localized text for game code: the table, the current language and its listeners. One per
// world (world.Get<Localization>()); the choice is remembered in the world's preference store
// under "Language".
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "engine/core/Event.h"
#include "engine/text/LocalizationTable.h"

namespace eng {

class World;

// The languages the game offers, in the order of its language list.
inline constexpr std::array<std::string_view, 15> kLanguageNames = {
    "English", "Vietnamese", "Russian",    "Spanish", "French",  "Japanese",   "Korean", "Thai",
    "Arabic",  "Chinese",    "Portuguese", "German",  "Italian", "Indonesian", "Turkish"};
bool IsLanguageName(std::string_view name);
// The language is written right to left, so screens lay out mirrored in it.
bool IsRightToLeft(std::string_view language);
// The game language a device's system language stands for ("German", "ChineseSimplified",
// "zh_TW", "pt-BR"), or empty when the game has none for it.
std::string GameLanguageOfDevice(std::string_view device);

class Localization {
 public:
  explicit Localization(World& world);
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  static std::string DefaultResourceRoot();
  // Replaces the table with resourceRoot/Localization/*.csv. Without a call the default root
  // is loaded on first use.
  bool Load(const std::string& resourceRoot = DefaultResourceRoot());
  // Reads the table again from the folder it was last loaded from (texts edited while the game
  // runs); the language stays. Texts already on screen keep theirs until they are read again.
  bool Reload();
  // The folder the table comes from: resourceRoot/Localization.
  std::string folder() const;
  LocalizationTable& table();

  // The current language. The first read chooses it: the stored "Language", else the device
  // language when it is one of kLanguageNames, else the table's first language column.
  const std::string& language();
  bool rightToLeft() { return IsRightToLeft(language()); }
  // Switches, remembers the name under "Language" and fires onLanguageChanged; the current
  // name again does nothing.
  void SetLanguage(std::string_view name);
  // The system language name reported by the platform, used for the first choice only.
  void SetDeviceLanguage(std::string name) { deviceLanguage_ = std::move(name); }

  // Text of `key` in the current language (English, then the key itself, when missing; a key
  // that no file has is logged once).
  std::string Get(std::string_view key);
  // Text of `key` in the current language, or `fallback` when no file has the key: for code
  // that must read well without the game's tables (the engine's own cards).
  std::string Get(std::string_view key, std::string_view fallback);

  Event<> onLanguageChanged;

  // Get(key) on the current world's localization; the key itself without a world.
  static std::string Text(std::string_view key);

 private:
  void EnsureLoaded();
  void Select(std::string name);

  World& world_;
  LocalizationTable table_;
  bool loaded_ = false;
  std::string root_ = DefaultResourceRoot();
  std::string current_;
  int index_ = -1;
  std::string deviceLanguage_;
  bool noStoreReported_ = false;
  std::unordered_set<std::string> missingReported_;  // each missing key is logged once
};

}  // namespace eng

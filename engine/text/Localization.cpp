/*
 * Looks up texts by key in the current language, settling both the table and the language on first
 * use. language() loads the table if needed, then takes the stored preference, the device's
 * language or a default from the table. Select() turns that name into index_, the column Get()
 * reads, and Load() works the index out again because a new table may order its columns
 * differently.
 */
#include "engine/text/Localization.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiSettings.h"

namespace eng {

namespace {
constexpr std::string_view kLanguageKey = "Language";
}

bool IsLanguageName(std::string_view name) {
  return std::find(kLanguageNames.begin(), kLanguageNames.end(), name) != kLanguageNames.end();
}

bool IsRightToLeft(std::string_view language) {
  static constexpr std::string_view kRightToLeft[] = {"Arabic", "Hebrew", "Persian", "Urdu"};
  return std::find(std::begin(kRightToLeft), std::end(kRightToLeft), language) !=
         std::end(kRightToLeft);
}

Localization::Localization(World& world) : world_(world) {}

std::string Localization::DefaultResourceRoot() { return Resources::DefaultRoot().string(); }

bool Localization::Load(const std::string& resourceRoot) {
  // Set before reading and kept even when the folder fails to load, so lookups don't retry the
  // disk each time; Reload() does.
  loaded_ = true;
  root_ = resourceRoot;
  table_.Clear();
  // Keys still missing after a reload are warned about again.
  missingReported_.clear();
  bool ok = table_.LoadFolder(folder());
  index_ = table_.LanguageIndex(current_);
  return ok;
}

bool Localization::Reload() { return Load(root_); }

std::string Localization::folder() const { return root_ + "/Localization"; }

void Localization::EnsureLoaded() {
  if (!loaded_) Load();
}

LocalizationTable& Localization::table() {
  EnsureLoaded();
  return table_;
}

// Changes the language in memory only; storing the choice and telling listeners is left to
// SetLanguage(), so the automatic first pick does neither.
void Localization::Select(std::string name) {
  current_ = std::move(name);
  // Drawing picks fonts by it (Japanese and Chinese share characters, not their shapes).
  world_.Get<UiSettings>().language = current_;
  index_ = table_.LanguageIndex(current_);
  if (index_ < 0)
    Debug::LogWarning("Localization: the table has no \"" + current_ +
                      "\" column; its texts fall back to English");
}

// Answers an empty string when the device's language is not one the game knows, which lets
// language() go on to its next choice.
std::string GameLanguageOfDevice(std::string_view device) {
  if (IsLanguageName(device)) return std::string(device);
  // A phone names the written forms of Chinese apart; the game has one Chinese.
  if (device == "ChineseSimplified" || device == "ChineseTraditional") return "Chinese";
  // A locale code ("zh_TW", "pt-BR", "de"): its language part.
  static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
      {"en", "English"}, {"vi", "Vietnamese"}, {"ru", "Russian"},    {"es", "Spanish"},
      {"fr", "French"},  {"ja", "Japanese"},   {"ko", "Korean"},     {"th", "Thai"},
      {"ar", "Arabic"},  {"zh", "Chinese"},    {"pt", "Portuguese"}, {"de", "German"},
      {"it", "Italian"}, {"id", "Indonesian"}, {"in", "Indonesian"}, {"tr", "Turkish"}};
  const size_t cut = device.find_first_of("_-.@");
  // Only a two-letter language part counts: "zh_TW" (cut at 2) and "de" (no separator) pass, while
  // "fil-PH" (cut at 3) is refused rather than read as "fi".
  if (device.size() >= 2 && (cut == 2 || (cut == std::string_view::npos && device.size() == 2))) {
    std::string code;
    for (char c : device.substr(0, 2)) code += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (auto [k, name] : kCodes)
      if (code == k) return std::string(name);
  }
  return {};
}

const std::string& Localization::language() {
  EnsureLoaded();
  // Once chosen, the language stays until SetLanguage(); a later change to the stored preference
  // is not picked up here.
  if (!current_.empty()) return current_;
  PreferenceStore* store = world_.Singleton<PreferenceStore>();
  std::string stored = store ? store->GetString(kLanguageKey) : std::string();
  if (!stored.empty())
    Select(std::move(stored));
  else if (std::string device = GameLanguageOfDevice(deviceLanguage_); !device.empty())
    Select(std::move(device));
  else
    Select(table_.languages().empty() ? "English" : table_.languages().front());
  return current_;
}

void Localization::SetLanguage(std::string_view name) {
  if (name.empty()) {
    Debug::LogWarning("Localization: an empty language name was ignored");
    return;
  }
  // language() also settles the initial choice before the comparison. Naming the current language
  // again writes nothing and raises no event.
  if (name == language()) return;
  Select(std::string(name));
  if (PreferenceStore* store = world_.Singleton<PreferenceStore>()) {
    store->SetString(kLanguageKey, current_);
  } else if (!noStoreReported_) {
    noStoreReported_ = true;
    Debug::LogWarning("Localization: no preference store; the language choice is not remembered");
  }
  // Comes last, so listeners that ask for texts already get the new language.
  onLanguageChanged.Invoke();
}

std::string Localization::Get(std::string_view key) {
  // Called for its effect: it loads the table and sets index_ before the lookup below.
  language();
  // insert() reports true only for a key not yet in the set, so each missing key is logged once
  // per load.
  if (!table_.HasKey(key) && !key.empty() && missingReported_.insert(std::string(key)).second)
    Debug::LogWarning("Localization: no text for the key \"" + std::string(key) +
                      "\" in any file; the key itself is shown");
  return table_.Text(key, index_);
}

// A missing key is expected here, so it gives the fallback without a warning.
std::string Localization::Get(std::string_view key, std::string_view fallback) {
  language();
  return table_.HasKey(key) ? table_.Text(key, index_) : std::string(fallback);
}

std::string Localization::Text(std::string_view key) {
  World* w = World::Current();
  // With no running world there is no table to ask, and the key itself is returned.
  return w ? w->Get<Localization>().Get(key) : std::string(key);
}

}  // namespace eng

#pragma once
// Per-language question objects: a template gives a word or an object for each language, and
// the level shows the current language's one. For riddles drawn in words (22, 73, 81, 82, 84,
// 88, 200).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/text/Localization.h"

class BaseLevel;

namespace levelkit {

inline constexpr std::string_view kFallbackLanguage = "English";

// One language's entry, in a records array (`f.Records("QuestionTexts", questionTexts)`); its
// object binds to `<array>_<i>_object` unless the template names one.
struct LanguageObject {
  std::string language;  // a language name as the language list has it ("English", "Turkish")
  eng::Ref<eng::GameObject> object;
  std::string word;
  void Describe(eng::Fields& f);
};

// The entry for `language` (exact, case-sensitive), else the English one, else none. Works for
// any record with a `language` string.
template <class R>
const R* ForLanguage(const std::vector<R>& records, std::string_view language) {
  const R* fallback = nullptr;
  for (const R& r : records) {
    if (r.language == language) return &r;
    if (!fallback && r.language == kFallbackLanguage) fallback = &r;
  }
  return fallback;
}

// Logs, once per entry, the entries whose language the game does not offer; `where` names the
// level and array ("Level_22 ChickenTexts"). The number of such entries.
template <class R>
int ReportUnknownLanguages(const std::vector<R>& records, std::string_view where) {
  int bad = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    if (eng::IsLanguageName(records[i].language)) continue;
    ++bad;
    eng::Debug::LogError(std::string(where) + "[" + std::to_string(i) + "]: language \"" +
                         records[i].language + "\" is not one of the game's languages");
  }
  return bad;
}

// The current language of the world's localization.
const std::string& CurrentLanguage();

// Hides every entry's object and shows the current language's (English when it has none). Call
// it from the level's UpdateText, which runs at start and on every language change. The entry
// shown, or none.
const LanguageObject* ShowForLanguage(const std::vector<LanguageObject>& records);

// The title as levels that draw their question in the scene write it: "lb_level" and the
// question number.
void ShowTitleByQuestion(BaseLevel& level);

}  // namespace levelkit

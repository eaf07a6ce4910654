/*
 * Answers the desktop's device requests through SDL, environment variables and the machine id
 * files. SystemLanguage gathers a locale code from the environment or from SDL and leaves its
 * reading to LanguageNameFromCode. Vibrate only records a pending length, which stays until
 * TakeVibration collects and clears it.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace eng {

// Reads the leading letters as the language and the next run of letters as script or region,
// ignoring case and whatever follows. "pt_BR.UTF-8" gives "pt" and "br", hence Portuguese;
// "zh-Hant-HK" stops at "hant", hence ChineseTraditional.
std::string LanguageNameFromCode(const std::string& code) {
  static constexpr struct {
    const char* code;
    const char* name;
  } kNames[] = {
      {"af", "Afrikaans"},  {"ar", "Arabic"},    {"bg", "Bulgarian"},  {"ca", "Catalan"},
      {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},     {"el", "Greek"},
      {"en", "English"},    {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},
      {"fi", "Finnish"},    {"fo", "Faroese"},   {"fr", "French"},     {"he", "Hebrew"},
      {"hi", "Hindi"},      {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},
      {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"},
      {"lv", "Latvian"},    {"ms", "Malay"},     {"nb", "Norwegian"},  {"nl", "Dutch"},
      {"no", "Norwegian"},  {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},
      {"ru", "Russian"},    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sr", "SerboCroatian"},
      {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},
      {"vi", "Vietnamese"}, {"zh", "Chinese"},
  };
  std::string c, region;
  size_t i = 0;
  // The cast matters: std::isalpha and std::tolower are undefined for negative char values, which
  // bytes above 127 can be.
  for (; i < code.size() && std::isalpha(static_cast<unsigned char>(code[i])); ++i)
    c += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
  if (i < code.size() && (code[i] == '_' || code[i] == '-'))
    for (++i; i < code.size() && std::isalpha(static_cast<unsigned char>(code[i])); ++i)
      region += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
  // A phone names the two written forms of Chinese apart from plain Chinese; so does a locale
  // with a script or a region.
  if (c == "zh") {
    if (region == "hant" || region == "tw" || region == "hk" || region == "mo")
      return "ChineseTraditional";
    if (region == "hans" || region == "cn" || region == "sg") return "ChineseSimplified";
  }
  // Chinese with no region, or one not listed above, ends here as plain "Chinese". The whole code
  // must match, so "fil" is Unknown and not Finnish.
  for (const auto& n : kNames)
    if (c == n.code) return n.name;
  return "Unknown";
}

void DesktopDevice::Vibrate(int milliseconds) {
  Debug::Log("Device: vibrate " + std::to_string(milliseconds) + " ms");
  ++vibrationRequests_;
  // Requests between two TakeVibration calls merge into the longest: 200 then 50 leaves 200. A
  // negative length counts as 0.
  pendingVibration_ = std::max(pendingVibration_, std::max(milliseconds, 0));
}

int DesktopDevice::TakeVibration() {
  int ms = pendingVibration_;
  pendingVibration_ = 0;
  return ms;
}

void DesktopDevice::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0)
    Debug::LogWarning("Device: cannot open " + url + ": " + SDL_GetError());
}

std::string DesktopDevice::SystemLanguage() {
  // The first of the usual locale variables that says something, then the system's own list.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // "C" and "POSIX" name the neutral locale and no language, so the search moves on.
    if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX")
      return LanguageNameFromCode(v);
  }
  std::string name = "Unknown";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      std::string code = locales[0].language;
      // The country is joined back on so that "zh" with "TW" reaches the choice between the
      // Chinese forms.
      if (locales[0].country) code += std::string("_") + locales[0].country;
      name = LanguageNameFromCode(code);
    }
    // SDL hands the list over to the caller; the strings were copied into code before this frees
    // them.
    SDL_free(locales);
  }
  return name;
}

std::string DesktopDevice::DeviceUniqueId() {
  // A hash of the machine id: stable per machine, without handing the id itself out.
  std::string machine;
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    if (in && std::getline(in, machine) && !machine.empty()) break;
  }
  // Machines without a readable id all share this one value.
  if (machine.empty()) return "unknown-device";
  uint64_t h = 1469598103934665603ull;
  // Each byte is mixed in by xor and then a multiplication; the unsigned product wraps modulo
  // 2^64, which is well defined. Changing the prefix or either constant changes the id of every
  // machine.
  for (unsigned char c : "quorvel:" + machine) h = (h ^ c) * 1099511628211ull;
  char buf[24];
  // Padding to 16 hex digits keeps the length constant even when the hash has leading zeros.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

void DesktopDevice::SetKeepScreenAwake(bool awake) {
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace eng

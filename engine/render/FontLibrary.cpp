/*
 * Indexes the font files under the search folders by lower-case name, then turns a face, weight
 * and pixel size into an open SDL_ttf font. Discover runs once in the constructor; which file
 * serves a face is settled later, in Resolve, when SourceOf first asks for that face. Get opens
 * the chosen file and keeps the font in open_, stamped with the current round_, and CloseUnused
 * advances that round and closes fonts whose stamp is too old. Provides answers glyph questions
 * through Get and remembers the result apart from the open fonts, so its answers outlive them.
 */
#include "engine/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

// The names follow the order of FontFace, so a new face needs its name at the same place. Count,
// or a value above it, lands on the closing "?".
const char* FontFaceName(FontFace face) {
  static const char* names[] = {"Sans",  "Thai",    "Arabic",   "CjkJP", "CjkKR", "CjkSC",
                                "CjkTC", "Symbols", "Symbols2", "Emoji", "?"};
  return names[std::min(static_cast<int>(face), static_cast<int>(FontFace::Count))];
}

namespace {

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct Candidate {
  std::string file;
  std::string family;  // face wanted inside a collection; empty = index 0
};

// Candidates are tried in order. An empty bold list, as for Symbols2 and Emoji, makes Resolve
// reuse the regular file.
struct FaceSpec {
  std::vector<Candidate> regular, bold;
};

// Debian has shipped these faces under several file names over the years; the first found wins.
std::vector<FaceSpec> Specs() {
  // One .ttc holds several regional faces, so the family name tells them apart: "JP" looks for
  // "Noto Sans CJK JP" there, then for the single file NotoSansCJKjp-Regular.otf. The serif
  // collection names no family and so gives its face 0.
  auto cjk = [](const std::string& tag) {
    std::string family = "Noto Sans CJK " + tag, lo = Lower(tag);
    return FaceSpec{{{"NotoSansCJK-Regular.ttc", family},
                     {"NotoSansCJK" + lo + "-Regular.otf", ""},
                     {"NotoSerifCJK-Regular.ttc", ""}},
                    {{"NotoSansCJK-Bold.ttc", family}, {"NotoSansCJK" + lo + "-Bold.otf", ""}}};
  };
  std::vector<FaceSpec> s(static_cast<int>(FontFace::Count));
  s[int(FontFace::Sans)] = {{{"NotoSans-Regular.ttf", ""}, {"NotoSans-Regular.otf", ""}},
                            {{"NotoSans-Bold.ttf", ""}, {"NotoSans-Bold.otf", ""}}};
  s[int(FontFace::Thai)] = {{{"NotoSansThai-Regular.ttf", ""},
                             {"NotoSansThaiUI-Regular.ttf", ""},
                             {"NotoSerifThai-Regular.ttf", ""},
                             {"NotoLoopedThai-Regular.ttf", ""}},
                            {{"NotoSansThai-Bold.ttf", ""}, {"NotoSansThaiUI-Bold.ttf", ""}}};
  s[int(FontFace::Arabic)] = {{{"NotoSansArabic-Regular.ttf", ""},
                               {"NotoNaskhArabic-Regular.ttf", ""},
                               {"NotoSansArabicUI-Regular.ttf", ""},
                               {"NotoNaskhArabicUI-Regular.ttf", ""}},
                              {{"NotoSansArabic-Bold.ttf", ""}, {"NotoNaskhArabic-Bold.ttf", ""}}};
  s[int(FontFace::CjkJP)] = cjk("JP");
  s[int(FontFace::CjkKR)] = cjk("KR");
  s[int(FontFace::CjkSC)] = cjk("SC");
  s[int(FontFace::CjkTC)] = cjk("TC");
  s[int(FontFace::Symbols)] = {{{"NotoSansSymbols-Regular.ttf", ""}},
                               {{"NotoSansSymbols-Bold.ttf", ""}}};
  s[int(FontFace::Symbols2)] = {{{"NotoSansSymbols2-Regular.ttf", ""}}, {}};
  s[int(FontFace::Emoji)] = {{{"NotoColorEmoji.ttf", ""}}, {}};
  return s;
}

std::vector<std::string> DefaultDirs() {
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("QV_FONT_DIRS")) {
    std::string all = env;
    size_t start = 0;
    // Empty parts are skipped: "a::b" gives "a" (0 to 1), nothing at 2, then "b" (3 to 4), and
    // start = 5 ends the loop.
    while (start <= all.size()) {
      size_t end = all.find(':', start);
      if (end == std::string::npos) end = all.size();
      if (end > start) dirs.push_back(all.substr(start, end - start));
      start = end + 1;
    }
  }
  dirs.push_back("/usr/share/fonts");
  dirs.push_back("/usr/local/share/fonts");
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) dirs.push_back(std::string(xdg) + "/fonts");
  if (const char* home = std::getenv("HOME")) {
    dirs.push_back(std::string(home) + "/.local/share/fonts");
    dirs.push_back(std::string(home) + "/.fonts");
  }
  return dirs;
}

// Index of the face with this family name inside a collection, -1 when absent.
long FindFamily(const std::string& path, const std::string& family) {
  // Opening fails past the collection's last face, which ends the search early; 32 bounds it in
  // any case. The size 12 is arbitrary here, as just the name is read.
  for (long i = 0; i < 32; ++i) {
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 12, i);
    if (!f) break;
    const char* name = TTF_FontFaceFamilyName(f);
    bool match = name && family == name;
    TTF_CloseFont(f);
    if (match) return i;
  }
  return -1;
}

}  // namespace

FontLibrary::FontLibrary() : FontLibrary(DefaultDirs()) {}

// When TTF_Init fails, the file table stays empty and Resolve finds nothing, so Has is false for
// each face and Get returns null.
FontLibrary::FontLibrary(const std::vector<std::string>& searchDirs) {
  if (TTF_Init() != 0) {
    Debug::LogError(std::string("Fonts: TTF_Init failed: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  Discover(searchDirs);
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last. Entries for
  // failed opens hold null and are skipped.
  for (auto& [key, open] : open_)
    if (open.font) TTF_CloseFont(open.font);
  if (ttfStarted_) TTF_Quit();
}

FontLibrary& FontLibrary::Default() {
  static FontLibrary library;
  return library;
}

void FontLibrary::Discover(const std::vector<std::string>& dirs) {
  std::unordered_map<std::string, std::string>& files = files_;
  for (const std::string& dir : dirs) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    // The error-code overloads keep an unreadable folder from throwing; a failed step ends the
    // walk of this folder and keeps the files found so far.
    for (auto it = fs::recursive_directory_iterator(
             dir, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      // emplace leaves an existing entry alone, so for equal names the earlier folder wins.
      files.emplace(Lower(it->path().filename().string()), it->path().string());
    }
  }
}

void FontLibrary::Resolve(int f) const {
  if (resolved_[f]) return;
  // Marked before the search, so a face without files is searched for and warned about once.
  resolved_[f] = true;
  if (!ttfStarted_) return;
  static const std::vector<FaceSpec> specs = Specs();
  for (int bold = 0; bold < 2; ++bold) {
    for (const Candidate& c : bold ? specs[f].bold : specs[f].regular) {
      auto hit = files_.find(Lower(c.file));
      if (hit == files_.end()) continue;
      long index = c.family.empty() ? 0 : FindFamily(hit->second, c.family);
      // The collection exists but lacks this family: go on to the next candidate.
      if (index < 0) continue;
      sources_[f][bold] = {hit->second, index, false};
      break;
    }
  }
  // With no bold file the regular one stands in, and Get thickens it by style. Emoji is exempt,
  // being colour bitmaps.
  if (sources_[f][1].path.empty() && !sources_[f][0].path.empty()) {
    sources_[f][1] = sources_[f][0];
    sources_[f][1].syntheticBold = f != static_cast<int>(FontFace::Emoji);
  }
  if (sources_[f][0].path.empty())
    Debug::LogWarning(std::string("Fonts: no file found for face ") +
                      FontFaceName(static_cast<FontFace>(f)));
}

const FontLibrary::Source& FontLibrary::SourceOf(FontFace face, bool bold) const {
  // Count is pulled back to the last face to keep the index inside sources_; Has turns it away
  // before it gets here.
  const int f = std::min(static_cast<int>(face), static_cast<int>(FontFace::Count) - 1);
  Resolve(f);
  return sources_[f][bold ? 1 : 0];
}

bool FontLibrary::Has(FontFace face) const {
  return face < FontFace::Count && !SourceOf(face, false).path.empty();
}

// Resolves faces in enum order and stops at the first one found, so later faces stay unresolved.
bool FontLibrary::HasAny() const {
  for (int f = 0; f < static_cast<int>(FontFace::Count); ++f)
    if (Has(static_cast<FontFace>(f))) return true;
  return false;
}

const std::string& FontLibrary::PathOf(FontFace face, bool bold) const {
  return SourceOf(face, bold).path;
}

long FontLibrary::IndexOf(FontFace face, bool bold) const { return SourceOf(face, bold).index; }

TTF_Font* FontLibrary::Get(FontFace face, bool bold, int pixelSize) {
  if (!Has(face)) return nullptr;
  // Settled before the key is built, so all emoji requests share one entry whatever size or weight
  // they name.
  if (face == FontFace::Emoji) {
    pixelSize = kEmojiStrike;
    bold = false;
  }
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  auto key = std::make_tuple(static_cast<int>(face), bold, pixelSize);
  auto it = open_.find(key);
  if (it != open_.end()) {
    // Renewing the stamp is what keeps a font in use from being closed by CloseUnused.
    it->second.used = round_;
    return it->second.font;
  }
  const Source& src = SourceOf(face, bold);
  TTF_Font* font = TTF_OpenFontIndex(src.path.c_str(), pixelSize, src.index);
  if (!font) {
    Debug::LogError("Fonts: cannot open " + src.path + ": " + TTF_GetError());
  } else if (src.syntheticBold) {
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  open_[key] = {font, round_};  // a failure is remembered too, so it is reported once
  return font;
}

void FontLibrary::CloseUnused(int rounds) {
  ++round_;
  for (auto it = open_.begin(); it != open_.end();) {
    // A font last used in round 5 with rounds = 2 survives rounds 6 and 7 and closes in round 8,
    // as 5 + 2 < 8. Null entries stay, so a failed open is not tried again.
    if (it->second.font && it->second.used + static_cast<uint64_t>(std::max(rounds, 0)) < round_) {
      TTF_CloseFont(it->second.font);
      it = open_.erase(it);
    } else {
      ++it;
    }
  }
}

bool FontLibrary::Provides(FontFace face, char32_t cp) {
  // The face sits above the 32 bits of the code point, so two pairs cannot share a key.
  uint64_t key = (static_cast<uint64_t>(face) << 32) | cp;
  auto it = provides_.find(key);
  if (it != provides_.end()) return it->second;
  // Glyph coverage does not depend on size, so one small font answers for all sizes. A face that
  // cannot be opened is cached as having no glyph.
  TTF_Font* probe = Get(face, false, 16);
  bool has = probe && TTF_GlyphIsProvided32(probe, cp);
  provides_[key] = has;
  return has;
}

// The match is exact and case-sensitive; a name not listed here, "Chinese" included, gives CjkSC.
FontFace FontLibrary::CjkFaceFor(std::string_view language) {
  if (language == "Japanese") return FontFace::CjkJP;
  if (language == "Korean") return FontFace::CjkKR;
  if (language == "ChineseTraditional") return FontFace::CjkTC;
  return FontFace::CjkSC;
}

}  // namespace eng

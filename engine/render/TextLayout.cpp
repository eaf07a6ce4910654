/*
 * Turns a string into measured lines of glyph runs and then into one picture. ParseRichText
 * decodes the text and replaces tags with style indices; LayoutAt splits the characters into
 * paragraphs and unbreakable clusters, gives them fonts and directions, wraps them and builds runs
 * in visual order. Layout repeats that at several sizes for best fit, Measure does it in a box of
 * unlimited height, and Rasterize draws the finished runs onto one surface. Run widths are cached
 * in the shaper and shared by these passes, which makes the repeated layouts affordable. Positions
 * are output pixels with y down.
 */
#include "engine/render/TextLayout.h"

#include <SDL2/SDL_ttf.h>
#include <fribidi.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

namespace eng {

// ---------------------------------------------------------------------------------------------
// UTF-8

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE2 >> 4 is 14, so three bytes, while a
    // continuation byte such as 0x82 matches nothing and gets 0. E2 82 AC then builds 0x2, 0x82
    // and finally 0x20AC.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // A sequence cut off by the end of the string fails here, before the loop could read past it.
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Surrogates and values above 0x10FFFF are refused like broken sequences. The step is one
    // byte, so what follows is still decoded: E2 41 gives a mark and then "A".
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);  // a stray byte shows as one replacement mark, not garbage
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// Expects code points such as DecodeUtf8 produces and does not validate them. 0x20AC takes the
// three-byte branch and becomes E2 82 AC; the reserve is just a lower bound.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Rich text

namespace {

// The match is exact and case-sensitive; `out` is left alone when the name is not in the table.
bool NamedColor(std::string_view name, Color& out) {
  struct Named {
    const char* name;
    const char* hex;
  };
  static const Named table[] = {
      {"aqua", "#00ffff"},      {"black", "#000000"},  {"blue", "#0000ff"},
      {"brown", "#a52a2a"},     {"cyan", "#00ffff"},   {"darkblue", "#0000a0"},
      {"fuchsia", "#ff00ff"},   {"green", "#008000"},  {"grey", "#808080"},
      {"lightblue", "#add8e6"}, {"lime", "#00ff00"},   {"magenta", "#ff00ff"},
      {"maroon", "#800000"},    {"navy", "#000080"},   {"olive", "#808000"},
      {"orange", "#ffa500"},    {"purple", "#800080"}, {"red", "#ff0000"},
      {"silver", "#c0c0c0"},    {"teal", "#008080"},   {"white", "#ffffff"},
      {"yellow", "#ffff00"}};
  for (const Named& n : table)
    if (name == n.name) return Color::Parse(n.hex, out);
  return false;
}

// Equal styles share one index, so later code can compare indices to tell whether neighbouring
// characters belong in one run.
int StyleIndex(std::vector<TextStyle>& styles, const TextStyle& s) {
  for (size_t i = 0; i < styles.size(); ++i)
    if (styles[i] == s) return static_cast<int>(i);
  styles.push_back(s);
  return static_cast<int>(styles.size()) - 1;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view utf8, bool richText, bool bold,
                                      std::vector<TextStyle>& styles) {
  // Index 0 is the style outside all tags, and `current` starts there, so it has to exist before
  // the first character. "a<b>b</b>c" without base bold yields the indices 0, 1, 0.
  styles.clear();
  styles.push_back({bold, false, Color::White()});
  std::u32string cps = DecodeUtf8(utf8);
  std::vector<StyledChar> out;
  out.reserve(cps.size());
  // A stack, so closing an inner colour brings back the outer one. Bold needs a depth count only,
  // because nested bold looks the same.
  std::vector<Color> colors;
  int boldDepth = 0;
  int current = 0;
  auto restyle = [&] {
    TextStyle s{bold || boldDepth > 0, !colors.empty(),
                colors.empty() ? Color::White() : colors.back()};
    current = StyleIndex(styles, s);
  };
  for (size_t i = 0; i < cps.size(); ++i) {
    if (richText && cps[i] == U'<') {
      size_t close = cps.find(U'>', i + 1);
      // A tag must close within 39 characters of its "<". Longer ones, unknown tags and closing
      // tags with nothing open stay in the text as typed.
      if (close != std::u32string::npos && close - i < 40) {
        std::string tag = EncodeUtf8(std::u32string_view(cps).substr(i + 1, close - i - 1));
        bool used = true;
        if (tag == "b") {
          ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
          --boldDepth;
        } else if (tag == "/color" && !colors.empty()) {
          colors.pop_back();
        } else if (tag.rfind("color=", 0) == 0) {
          std::string value = tag.substr(6);
          // Strips matching quotes, so "red" in quotes reads as red. The length test keeps a
          // single quote mark from counting as both ends.
          if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
              value.back() == value.front())
            value = value.substr(1, value.size() - 2);
          Color c;
          used = Color::Parse(value.c_str(), c) || NamedColor(value, c);
          if (used) colors.push_back(c);
        } else {
          used = false;
        }
        if (used) {
          restyle();
          // Jumps to the ">"; the loop's own increment then steps past it.
          i = close;
          continue;
        }
      }
    }
    out.push_back({cps[i], current});
  }
  return out;
}

// Looks at the style table, so a colour tag counts even when it encloses no characters.
bool TextLayout::HasColorTags() const {
  for (const TextStyle& s : styles)
    if (s.hasColor) return true;
  return false;
}

// True when one tint over the finished picture would be wrong: emoji keep their own colours and
// tagged runs theirs. The colour then has to go into the pixels.
bool TextLayout::NeedsBakedColor() const {
  if (HasColorTags()) return true;
  for (const TextLine& line : lines)
    for (const GlyphRun& run : line.runs)
      if (run.face == FontFace::Emoji) return true;
  return false;
}

// The alignment value is row * 3 + column. Value 5 is column 2, row 1: an 80-pixel line in a
// 200-pixel box starts at (200 - 80) * 0.5 * 2 = 120.
float TextLayout::LineX(size_t line) const {
  int col = static_cast<int>(alignment) % 3;
  return col == 0 ? 0 : (box.x - lines[line].width) * 0.5f * col;
}

// Text of height 60 in a box of 100 starts at 20 in row 1 and at 40 in row 2. Text taller than the
// box gets a negative top in those rows, so middle text overflows evenly at both ends.
float TextLayout::BlockTop() const {
  int row = static_cast<int>(alignment) / 3;
  return row == 0 ? 0 : (box.y - height) * 0.5f * row;
}

// ---------------------------------------------------------------------------------------------
// Character classes

namespace {

inline bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// The no-break space U+00A0 is left out, so it opens no break between Latin words and is not
// trimmed at a line's end.
bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000 || In(c, 0x2000, 0x200A) || c == 0x205F;
}

bool IsThai(char32_t c) { return In(c, 0x0E00, 0x0E7F); }
// These vowels are stored and drawn before their consonant, so clustering has to pull the next
// character in.
bool IsThaiLeadingVowel(char32_t c) { return In(c, 0x0E40, 0x0E44); }

bool IsArabic(char32_t c) {
  return In(c, 0x0600, 0x06FF) || In(c, 0x0750, 0x077F) || In(c, 0x08A0, 0x08FF) ||
         In(c, 0xFB50, 0xFDFF) || In(c, 0xFE70, 0xFEFF);
}

bool IsHangul(char32_t c) {
  return In(c, 0xAC00, 0xD7AF) || In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F) ||
         In(c, 0xA960, 0xA97F) || In(c, 0xD7B0, 0xD7FF);
}

bool IsKana(char32_t c) { return In(c, 0x3040, 0x30FF) || In(c, 0x31F0, 0x31FF); }

// Katakana spell loan words ("アップデート"); a run of them is kept together like a word.
bool IsKatakanaLetter(char32_t c) {
  return In(c, 0x30A1, 0x30FA) || In(c, 0x30FC, 0x30FE) || In(c, 0x31F0, 0x31FF) ||
         In(c, 0xFF66, 0xFF9F);
}

// Scripts written without spaces: a line may break between any two of their characters.
bool IsCjkBreakable(char32_t c) {
  return In(c, 0x2E80, 0x2FDF) || In(c, 0x3000, 0x30FF) || In(c, 0x3100, 0x312F) ||
         In(c, 0x31A0, 0x31FF) || In(c, 0x3400, 0x4DBF) || In(c, 0x4E00, 0x9FFF) ||
         In(c, 0xF900, 0xFAFF) || In(c, 0xFF01, 0xFF60) || In(c, 0x20000, 0x3FFFF);
}

// Decides the font only. Hangul is included here but not in IsCjkBreakable, because Korean
// separates words with spaces and wraps there.
bool IsCjk(char32_t c) { return IsCjkBreakable(c) || IsHangul(c) || In(c, 0xFF61, 0xFFEF); }

bool IsCyrillic(char32_t c) { return In(c, 0x0400, 0x052F) || In(c, 0x1C80, 0x1C8F); }
bool IsGreek(char32_t c) { return In(c, 0x0370, 0x03FF) || In(c, 0x1F00, 0x1FFF); }

bool IsLatinLetter(char32_t c) {
  return In(c, 'A', 'Z') || In(c, 'a', 'z') || In(c, 0x00C0, 0x024F) || In(c, 0x1E00, 0x1EFF) ||
         In(c, 0x2C60, 0x2C7F) || In(c, 0xA720, 0xA7FF);
}

// Marks and joiners that belong to the character before them.
bool IsExtend(char32_t c) {
  // Besides true combining marks this holds the spacing Thai vowels U+0E30, U+0E32, U+0E33 and
  // U+0E45; joined to their consonant they cannot start a line.
  return In(c, 0x0300, 0x036F) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) ||
         In(c, 0x20D0, 0x20FF) || In(c, 0xFE20, 0xFE2F) || c == 0x200C || c == 0x200D ||
         In(c, 0xFE00, 0xFE0F) || In(c, 0xE0100, 0xE01EF) || c == 0x0E31 || In(c, 0x0E34, 0x0E3A) ||
         In(c, 0x0E47, 0x0E4E) || c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45 ||
         In(c, 0x0610, 0x061A) || In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06DC) ||
         In(c, 0x06DF, 0x06E4) || In(c, 0x06E7, 0x06E8) || In(c, 0x06EA, 0x06ED);
}

// Closing marks, small kana and iteration marks never start a line; opening marks never end one.
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view set =
      U"!),.:;?]}\u00BB\u2019\u201D\u2026\u2025\u203C\u2047\u2048\u2049\u3001\u3002\u3005"
      U"\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301E\u301F\u303B\u309D"
      U"\u309E\u30FB\u30FC\u30FD\u30FE\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085"
      U"\u3087\u308E\u3095\u3096\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7"
      U"\u30EE\u30F5\u30F6\u31F0\u31F1\u31F2\u31F3\u31F4\u31F5\u31F6\u31F7\u31F8\u31F9"
      U"\u31FA\u31FB\u31FC\u31FD\u31FE\u31FF\uFE50\uFE51\uFE52\uFE54\uFE55\uFE56\uFE57"
      U"\uFE5A\uFE5C\uFE5E\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D"
      U"\uFF5E\uFF60\uFF61\uFF63\uFF64\uFF65\uFF70\uFF9E\uFF9F";
  return set.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view set =
      U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A"
      U"\u301D\uFE59\uFE5B\uFE5D\uFF04\uFF08\uFF3B\uFF5B\uFF5F\uFF62\uFFE5";
  return set.find(c) != std::u32string_view::npos;
}

bool IsPictographic(char32_t c) { return In(c, 0x1F000, 0x1FAFF); }
bool IsRegionalIndicator(char32_t c) { return In(c, 0x1F1E6, 0x1F1FF); }

// Symbols that are text by default and emoji with U+FE0F (or when only the emoji font has them).
bool IsEmojiCandidate(char32_t c) {
  return In(c, 0x2190, 0x21FF) || In(c, 0x2300, 0x23FF) || c == 0x24C2 || In(c, 0x25A0, 0x25FF) ||
         In(c, 0x2600, 0x27BF) || In(c, 0x2900, 0x297F) || In(c, 0x2B00, 0x2BFF) || c == 0x3030 ||
         c == 0x303D || c == 0x3297 || c == 0x3299 || c == 0x00A9 || c == 0x00AE || c == 0x203C ||
         c == 0x2049 || c == 0x2122 || c == 0x2139;
}

bool IsKeycapBase(char32_t c) { return In(c, '0', '9') || c == '#' || c == '*'; }

// A cheap gate: when it says no, levels stay 0 and fribidi is skipped. A yes merely runs the pass,
// which decides the levels itself.
bool NeedsBidi(const std::u32string& s) {
  for (char32_t c : s)
    if (In(c, 0x0590, 0x08FF) || In(c, 0xFB1D, 0xFEFF) || c == 0x200F || c == 0x202B ||
        c == 0x202E || c == 0x2067 || In(c, 0x10800, 0x10FFF) || In(c, 0x1E800, 0x1EFFF))
      return true;
  return false;
}

// The smallest unit of layout. Font choice and line breaking look at `base`, the first character;
// the others follow it.
struct Cluster {
  int begin = 0, end = 0;  // characters of the paragraph
  char32_t base = 0;
  FontFace face = FontFace::Sans;
  int style = 0;
  // Embedding level from fribidi: even reads left to right, odd right to left.
  int level = 0;
  bool space = false;
  bool emoji = false;
  bool common = false;     // takes the font of its neighbours
  bool thaiBreak = false;  // a Thai word begins here
};

// How many characters the emoji sequence starting at i spans; 0 when it is not one.
int EmojiLength(const std::u32string& s, size_t i, FontLibrary& fonts) {
  const size_t n = s.size();
  // Zero stands for the end of the text and matches none of the tests below.
  char32_t c = s[i], next = i + 1 < n ? s[i + 1] : 0;
  size_t j = i + 1;
  // A digit is an emoji only with U+20E3 behind it: "1" plus U+FE0F plus U+20E3 spans 3, a plain
  // "1" gives 0.
  if (IsKeycapBase(c)) {
    if (next == 0x20E3) return 2;
    if (next == 0xFE0F && i + 2 < n && s[i + 2] == 0x20E3) return 3;
    return 0;
  }
  // Flags are pairs, so four indicators in a row become two clusters; one left over stands alone.
  if (IsRegionalIndicator(c)) return IsRegionalIndicator(next) ? 2 : 1;
  if (IsPictographic(c)) {
    // U+FE0E asks for the text form, so the character is handled as ordinary text.
    if (next == 0xFE0E) return 0;
  } else if (IsEmojiCandidate(c)) {
    if (next == 0xFE0E) return 0;
    // Without U+FE0F a symbol stays text if the Sans font has it; it becomes an emoji when just
    // the emoji font can draw it.
    if (next != 0xFE0F &&
        (fonts.Provides(FontFace::Sans, c) || !fonts.Provides(FontFace::Emoji, c)))
      return 0;
  } else {
    return 0;
  }
  // Takes in selectors, skin tones and tag characters, and steps over a joiner together with the
  // character it joins. Three people linked by two joiners advance j through 1, 3 and 5, giving
  // one cluster of 5. A joiner at the very end is left out.
  while (j < n) {
    char32_t d = s[j];
    if (d == 0xFE0F || d == 0x20E3 || In(d, 0x1F3FB, 0x1F3FF) || In(d, 0xE0020, 0xE007F)) {
      ++j;
    } else if (d == 0x200D && j + 1 < n) {
      j += 2;
    } else {
      break;
    }
  }
  return static_cast<int>(j - i);
}

// The first matching test decides, so the order matters. Spaces stay with the word before them, a
// break after a space beats the punctuation rules, and those rules beat the permissions that
// follow.
bool CanBreakBefore(const Cluster& prev, const Cluster& cur) {
  if (cur.space) return false;
  if (prev.space) return true;
  if (NoBreakBefore(cur.base) || NoBreakAfter(prev.base)) return false;
  if (prev.emoji || cur.emoji) return true;
  // Thai has no spaces between words: the dictionary says where they end.
  if (IsThai(prev.base) && IsThai(cur.base)) return cur.thaiBreak;
  if (IsKatakanaLetter(prev.base) && IsKatakanaLetter(cur.base)) return false;
  if (IsCjkBreakable(prev.base) || IsCjkBreakable(cur.base)) return true;
  // Lets "well-known" break after its hyphen while "3-4" stays whole, since a digit is not a
  // letter.
  return prev.base == '-' && (IsLatinLetter(cur.base) || IsCyrillic(cur.base));
}

// Characters of `s` before which a Thai word starts, by libthai's dictionary; none when its
// data is missing (Thai then breaks only where nothing else fits).
std::vector<int> ThaiWordStarts(const std::u32string& s) {
  // The characters are copied one to one into wchar_t for libthai, which needs both types to have
  // the same size.
  static_assert(sizeof(wchar_t) == sizeof(char32_t));
  struct Deleter {
    void operator()(ThBrk* b) const { th_brk_delete(b); }
  };
  static std::mutex mutex;
  static std::unique_ptr<ThBrk, Deleter> brk;
  static bool tried = false;
  std::lock_guard<std::mutex> lock(mutex);
  if (!tried) {
    tried = true;
    brk.reset(th_brk_new(nullptr));
  }
  if (!brk) return {};
  std::wstring wide(s.begin(), s.end());
  std::vector<int> pos(s.size() + 1);
  int n = th_brk_wc_find_breaks(brk.get(), wide.c_str(), pos.data(), pos.size());
  // A negative result means failure and becomes an empty list. Positions come in ascending order,
  // which the walk in LayoutAt relies on.
  pos.resize(static_cast<size_t>(std::max(n, 0)));
  return pos;
}

// A lone Latin letter, such as the word "a", does not count, nor does punctuation.
bool IsLoneLetter(const Cluster& c) {
  return !c.space && !c.emoji && IsCjkBreakable(c.base) && !NoBreakBefore(c.base) &&
         !NoBreakAfter(c.base);
}

// HarfBuzz shapes a run under one script, so the first telling character decides: in "12 кг" the
// digits and the space are passed over and the Cyrillic letter gives "Cyrl".
const char* ScriptTag(const GlyphRun& run) {
  switch (run.face) {
    case FontFace::Thai:
      return "Thai";
    case FontFace::Arabic:
      return "Arab";
    case FontFace::CjkJP:
    case FontFace::CjkKR:
    case FontFace::CjkSC:
    case FontFace::CjkTC:
      for (char32_t c : run.chars) {
        if (IsHangul(c)) return "Hang";
        if (IsKana(c)) return "Kana";
        if (IsCjkBreakable(c)) return "Hani";
      }
      return "Hani";
    case FontFace::Sans:
      for (char32_t c : run.chars) {
        if (IsCyrillic(c)) return "Cyrl";
        if (IsGreek(c)) return "Grek";
        if (IsLatinLetter(c)) return "Latn";
      }
      return "Latn";
    default:
      return "Zyyy";
  }
}

// Line-breaking state of one paragraph.
struct Paragraph {
  // `text` and `styles` run in parallel and clusters index into both, so the length must not
  // change once clusters exist.
  std::u32string text;
  std::vector<int> styles;  // per character
  std::vector<Cluster> clusters;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shaper

TextShaper::TextShaper(FontLibrary& fonts) : fonts_(fonts) {
  // SDL_ttf reports version zero when built without HarfBuzz. LayoutAt then joins Arabic letters
  // through fribidi and RunText reverses right-to-left runs.
  int major = 0, minor = 0, patch = 0;
  TTF_GetHarfBuzzVersion(&major, &minor, &patch);
  harfBuzz_ = major > 0;
}

std::string TextShaper::RunText(const GlyphRun& run) const {
  // Without HarfBuzz SDL_ttf draws strictly left to right, so the characters have to be handed
  // over in visual order.
  if (run.rtl && !harfBuzz_) {
    std::u32string visual(run.chars.rbegin(), run.chars.rend());
    return EncodeUtf8(visual);
  }
  return EncodeUtf8(run.chars);
}

// Call it right before measuring or rendering: the settings persist on the font, and another run
// may have left different ones.
void TextShaper::Prepare(TTF_Font* font, const GlyphRun& run) {
  if (!harfBuzz_) return;
  TTF_SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, ScriptTag(run));
}

float TextShaper::RunWidth(const GlyphRun& run, const TextStyle& style, int pixelSize) {
  std::string text = RunText(run);
  std::string key = text;
  // The key joins the text with what else changes the width. Face number 2, bold and right to left
  // pack into 2 * 4 + 2 + 1 = 11, so no two combinations collide.
  key += '\x01';
  key += std::to_string(static_cast<int>(run.face) * 4 + style.bold * 2 + run.rtl);
  key += ':';
  key += std::to_string(pixelSize);
  auto it = widths_.find(key);
  if (it != widths_.end()) return it->second;
  TTF_Font* font = fonts_.Get(run.face, style.bold, pixelSize);
  int w = 0, h = 0;
  float width = 0;
  // With no font, or when measuring fails, the width stays 0, and that is cached too.
  if (font) {
    Prepare(font, run);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) width = static_cast<float>(w);
    if (run.face == FontFace::Emoji)
      width *= static_cast<float>(pixelSize) / FontLibrary::kEmojiStrike;
  }
  if (widths_.size() > 50000) widths_.clear();  // bounded; refilled by the next frames
  widths_[key] = width;
  return width;
}

SurfacePtr TextShaper::RenderRun(const GlyphRun& run, const TextStyle& style, int pixelSize,
                                 float* ascentOut) {
  TTF_Font* font = fonts_.Get(run.face, style.bold, pixelSize);
  if (!font) return nullptr;
  Prepare(font, run);
  std::string text = RunText(run);
  // Rendered in white, so the tint Rasterize applies later becomes the final colour.
  SurfacePtr s(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!s) return nullptr;
  float ascent = static_cast<float>(TTF_FontAscent(font));
  if (run.face == FontFace::Emoji) {
    // The colour strike has one size; shrink it to the text's size.
    float k = static_cast<float>(pixelSize) / FontLibrary::kEmojiStrike;
    // At least one pixel a side, so a tiny size cannot ask for an empty surface.
    int w = std::max(1, static_cast<int>(std::lround(s->w * k)));
    int h = std::max(1, static_cast<int>(std::lround(s->h * k)));
    s = ResampleArea(s.get(), w, h);
    ascent *= k;
  } else if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    s = ToArgb(s.get());
  }
  *ascentOut = ascent;
  return s;
}

TextLayout TextShaper::Layout(const TextDraw& text, Vec2 boxPx, float pxPerUnit) {
  std::vector<TextStyle> styles;
  std::vector<StyledChar> chars = ParseRichText(text.text, text.richText, text.bold, styles);
  if (!text.bestFit) return LayoutAt(chars, styles, text, text.fontSize, boxPx, pxPerUnit);
  // Largest whole size in [minSize, maxSize] that fits without cutting a word or leaving a
  // character alone.
  int lo = static_cast<int>(std::ceil(std::min(text.minSize, text.maxSize)));
  // The two limits may come in either order. 10.5 and 20.7 give 11 to 20; a range holding no whole
  // number, such as 10.2 to 10.8, ends as 11 to 11.
  int hi = static_cast<int>(std::floor(std::max(text.minSize, text.maxSize)));
  lo = std::max(lo, 1);
  hi = std::max(hi, lo);
  auto ok = [](const TextLayout& l) { return l.fits && !l.splitWord && !l.loneChar; };
  // The largest size is tried first, so text that fits costs a single layout.
  TextLayout top = LayoutAt(chars, styles, text, static_cast<float>(hi), boxPx, pxPerUnit);
  if (ok(top) || lo == hi) return top;
  auto largest = [&](const TextDraw& t, TextLayout& found) {
    // A binary search, which takes it that text fitting at one size also fits at smaller ones.
    // With 10 to 20 and a true limit of 17 it tries 15 (fits), 18 (does not), 17 (fits) and stops.
    int a = lo, b = hi - 1;  // hi is known not to do
    bool any = false;
    while (a <= b) {
      int mid = (a + b + 1) / 2;
      TextLayout l = LayoutAt(chars, styles, t, static_cast<float>(mid), boxPx, pxPerUnit);
      if (ok(l)) {
        found = std::move(l);
        any = true;
        a = mid + 1;
      } else {
        b = mid - 1;
      }
    }
    return any;
  };
  TextLayout found;
  // A box one line high holds a label: it shrinks on one line before it wraps.
  const bool oneLine = top.lineHeight + top.ascent + top.descent > boxPx.y + 0.5f;
  if (text.wrap && oneLine) {
    // With wrapping off the maximum width is infinite, so a size passes only if the whole
    // paragraph fits on one line.
    TextDraw unwrapped = text;
    unwrapped.wrap = false;
    if (largest(unwrapped, found)) return found;
  }
  if (largest(text, found)) return found;
  // Nothing passed, so the smallest size is returned as it is, with its flags telling what went
  // wrong.
  return LayoutAt(chars, styles, text, static_cast<float>(lo), boxPx, pxPerUnit);
}

TextLayout TextShaper::LayoutAt(const std::vector<StyledChar>& chars,
                                const std::vector<TextStyle>& styles, const TextDraw& text,
                                float fontSize, Vec2 boxPx, float pxPerUnit) {
  TextLayout out;
  out.styles = styles;
  out.fontSize = fontSize;
  out.box = boxPx;
  out.alignment = text.alignment;
  float pxSize = fontSize * pxPerUnit;
  // Written as a negation so that NaN is caught too. Sizes under half a pixel would round to zero;
  // the result then has no lines.
  if (!(pxSize >= 0.5f) || chars.empty()) return out;
  const int px = std::clamp(static_cast<int>(std::lround(pxSize)), 1, FontLibrary::kMaxPixelSize);
  out.pixelSize = px;

  // Sans supplies the line metrics when it is present; otherwise the faces before Emoji are tried
  // in enum order.
  FontFace baseFace = FontFace::Sans;
  for (int f = 0; !fonts_.Has(baseFace) && f < static_cast<int>(FontFace::Emoji); ++f)
    baseFace = static_cast<FontFace>(f);
  TTF_Font* base = fonts_.Get(baseFace, false, px);
  if (!base) return out;  // no fonts on this machine: nothing to draw
  // One font's metrics serve all lines, so spacing stays even when scripts mix. SDL_ttf gives the
  // descent as a negative number, hence the sign change.
  out.ascent = static_cast<float>(TTF_FontAscent(base));
  out.descent = static_cast<float>(-TTF_FontDescent(base));
  out.lineHeight = static_cast<float>(TTF_FontLineSkip(base)) * text.lineSpacing;

  const FontFace cjk = FontLibrary::CjkFaceFor(text.language);
  // The first face with the glyph wins. Emoji comes last, so a text form is preferred where one
  // exists.
  const FontFace chain[] = {
      FontFace::Sans, cjk, FontFace::Thai, FontFace::Arabic, FontFace::Symbols, FontFace::Symbols2,
      FontFace::Emoji};
  auto fallback = [&](char32_t c) {
    for (FontFace f : chain)
      if (fonts_.Provides(f, c)) return f;
    return baseFace;
  };
  const float maxWidth = text.wrap ? boxPx.x : std::numeric_limits<float>::infinity();

  // Paragraphs split at line feeds.
  std::vector<Paragraph> paragraphs(1);
  // Dropping carriage returns makes CR LF a single break. "a", LF, LF, "b" gives three paragraphs,
  // the middle one empty.
  for (const StyledChar& ch : chars) {
    if (ch.cp == '\n') {
      paragraphs.emplace_back();
    } else if (ch.cp != '\r') {
      paragraphs.back().text.push_back(ch.cp == '\t' ? U' ' : ch.cp);
      paragraphs.back().styles.push_back(ch.style);
    }
  }

  for (Paragraph& para : paragraphs) {
    std::u32string& s = para.text;
    const int n = static_cast<int>(s.size());
    // Clusters: a character with its marks, a Thai leading vowel with its consonant, an emoji
    // sequence. Lines never break inside one.
    std::vector<Cluster>& cl = para.clusters;
    for (int i = 0; i < n;) {
      Cluster c;
      c.begin = i;
      c.base = s[i];
      c.style = para.styles[i];
      int len = EmojiLength(s, i, fonts_);
      if (len > 0) {
        c.emoji = true;
        i += len;
      } else {
        ++i;
        // U+0E40, U+0E01, U+0E48 is a vowel, its consonant and a tone mark: the vowel takes the
        // consonant here and the loop below adds the mark, making one cluster.
        if (IsThaiLeadingVowel(c.base) && i < n && IsThai(s[i])) ++i;
        while (i < n && IsExtend(s[i])) ++i;
      }
      c.end = i;
      c.space = IsSpace(c.base);
      if (c.emoji) {
        c.face = fonts_.Has(FontFace::Emoji) ? FontFace::Emoji : fallback(c.base);
      } else if (IsThai(c.base)) {
        c.face = FontFace::Thai;
      } else if (IsArabic(c.base)) {
        c.face = FontFace::Arabic;
      } else if (IsCjk(c.base)) {
        c.face = cjk;
      } else if (IsLatinLetter(c.base) || IsCyrillic(c.base) || IsGreek(c.base)) {
        c.face = FontFace::Sans;
      } else {
        c.common = true;
      }
      // The script picked the face, but that font may lack this character or be absent; the chain
      // then finds one that has it.
      if (!c.common && !c.emoji && !fonts_.Provides(c.face, c.base)) c.face = fallback(c.base);
      cl.push_back(c);
    }
    if (std::any_of(s.begin(), s.end(), IsThai)) {
      std::vector<int> starts = ThaiWordStarts(s);
      size_t next = 0;
      // Both lists ascend, so one pass matches them. With word starts 3 and 7 and clusters
      // beginning at 0, 2, 4 and 7, the 3 lies inside a cluster and is dropped, while 7 marks a
      // break.
      for (Cluster& c : cl) {
        while (next < starts.size() && starts[next] < c.begin) ++next;
        c.thaiBreak = next < starts.size() && starts[next] == c.begin;
      }
    }
    // Spaces, digits and punctuation take the font of the text around them, so a sentence stays
    // one run (and one shaping unit) where the font has the glyph.
    for (size_t k = 0; k < cl.size(); ++k) {
      if (!cl[k].common) continue;
      // Count means "none found yet". The nearest text before is asked first, then the nearest
      // after, then the chain; a neighbour whose font lacks the glyph is passed over. Emoji and
      // other common clusters do not act as neighbours.
      FontFace pick = FontFace::Count;
      for (size_t b = k; b-- > 0 && pick == FontFace::Count;)
        if (!cl[b].common && !cl[b].emoji) pick = cl[b].face;
      if (pick == FontFace::Count || !fonts_.Provides(pick, cl[k].base)) {
        pick = FontFace::Count;
        for (size_t a = k + 1; a < cl.size() && pick == FontFace::Count; ++a)
          if (!cl[a].common && !cl[a].emoji) pick = cl[a].face;
      }
      if (pick == FontFace::Count || !fonts_.Provides(pick, cl[k].base))
        pick = fallback(cl[k].base);
      cl[k].face = pick;
    }
    // Direction.
    if (NeedsBidi(s)) {
      // Levels are worked out for the whole paragraph before wrapping, since a character's
      // direction can depend on text that ends up on another line.
      std::vector<FriBidiCharType> types(n);
      std::vector<FriBidiBracketType> brackets(n);
      std::vector<FriBidiLevel> levels(n);
      const FriBidiChar* str = reinterpret_cast<const FriBidiChar*>(s.data());
      fribidi_get_bidi_types(str, n, types.data());
      fribidi_get_bracket_types(str, n, types.data(), brackets.data());
      // Leaves the paragraph direction to the first strongly directional character.
      FriBidiParType dir = FRIBIDI_PAR_ON;
      if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &dir,
                                              levels.data()) > 0) {
        for (Cluster& c : cl) c.level = levels[c.begin];
        if (!harfBuzz_) {
          std::vector<FriBidiArabicProp> props(n);
          // Replaces Arabic letters with their joined forms and mirrors brackets, in place and
          // without changing the length, so cluster indices still hold.
          fribidi_get_joining_types(str, n, props.data());
          fribidi_join_arabic(types.data(), n, levels.data(), props.data());
          fribidi_shape(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_MIRRORING, levels.data(),
                        n, props.data(), reinterpret_cast<FriBidiChar*>(s.data()));
        }
      }
    }
  }

  // A line of clusters [a, b) of a paragraph: runs in visual order, measured.
  auto buildLine = [&](const Paragraph& para, int a, int b, bool keepTrailing) {
    TextLine line;
    const std::vector<Cluster>& cl = para.clusters;
    if (!keepTrailing)
      while (b > a && cl[b - 1].space) --b;
    std::vector<int> levels;
    for (int k = a; k < b; ++k) {
      const Cluster& c = cl[k];
      bool rtl = c.level % 2 == 1;
      // `levels` grows together with `runs`. A run is one shaping unit, so a change of font, style
      // or level starts a new one.
      if (line.runs.empty() || line.runs.back().face != c.face ||
          line.runs.back().style != c.style || levels.back() != c.level) {
        GlyphRun run;
        run.face = c.face;
        run.style = c.style;
        run.rtl = rtl;
        line.runs.push_back(run);
        levels.push_back(c.level);
      }
      line.runs.back().chars.append(para.text, c.begin, c.end - c.begin);
    }
    // Reverse every stretch at or above each odd level, highest first.
    int maxLevel = 0, minOdd = 1000;
    for (int l : levels) {
      maxLevel = std::max(maxLevel, l);
      if (l % 2) minOdd = std::min(minOdd, l);
    }
    // Levels 0, 1, 2, 1, 0 on runs A to E: level 2 turns C alone, level 1 turns B to D, giving A D
    // C B E. Characters inside a run keep their order. Without an odd level minOdd stays 1000 and
    // the loop does not run.
    for (int lvl = maxLevel; lvl >= minOdd && lvl > 0; --lvl) {
      for (size_t i = 0; i < levels.size();) {
        if (levels[i] < lvl) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < levels.size() && levels[j] >= lvl) ++j;
        std::reverse(line.runs.begin() + i, line.runs.begin() + j);
        std::reverse(levels.begin() + i, levels.begin() + j);
        i = j;
      }
    }
    float x = 0;
    for (GlyphRun& run : line.runs) {
      run.x = x;
      run.width = RunWidth(run, out.styles[run.style], px);
      x += run.width;
    }
    line.width = x;
    return line;
  };

  for (size_t p = 0; p < paragraphs.size(); ++p) {
    const Paragraph& para = paragraphs[p];
    const std::vector<Cluster>& cl = para.clusters;
    const int count = static_cast<int>(cl.size());
    if (count == 0) {
      // A blank line in the text still takes up a line of height.
      out.lines.emplace_back().paragraph = static_cast<int>(p);
      continue;
    }
    // Break opportunities; a word runs from one to the next and carries its trailing spaces.
    std::vector<int> starts;
    for (int k = 0; k < count; ++k)
      if (k == 0 || CanBreakBefore(cl[k - 1], cl[k])) starts.push_back(k);
    // The end marker closes the last word, so word w spans starts[w] to starts[w + 1].
    starts.push_back(count);
    auto width = [&](int a, int b, bool trailing) { return buildLine(para, a, b, trailing).width; };
    struct Range {
      int a, b;
      bool cut;  // ends inside a word
    };
    std::vector<Range> lines;
    int lineStart = -1, lineEnd = -1;
    // Puts a word at the start of a fresh line, cutting it between clusters while it is wider
    // than the line (a box too narrow for the word at any size allowed).
    auto startLine = [&](int a, int b) {
      // Six clusters 10 wide in a line of 35: the search tries 3 (30 fits), then 4 (40 does not),
      // and cuts after 3. The rest stays open as the current line, so later words may join it.
      while (b - a > 1 && width(a, b, false) > maxWidth) {
        int lo = a + 1, hi = b - 1;
        while (lo < hi) {
          // Rounds up: with lo = 3 and hi = 4, rounding down would give 3 again and loop forever.
          // One cluster is accepted even when it is too wide, so each cut makes progress.
          int mid = (lo + hi + 1) / 2;
          if (width(a, mid, false) <= maxWidth)
            lo = mid;
          else
            hi = mid - 1;
        }
        lines.push_back({a, lo, true});
        out.splitWord = true;
        a = lo;
      }
      lineStart = a;
      lineEnd = b;
    };
    for (size_t w = 0; w + 1 < starts.size(); ++w) {
      const int a = starts[w], b = starts[w + 1];
      if (lineStart < 0) {
        // The whole line is measured afresh, not summed from its words, because shaping and run
        // boundaries can change the total. Trailing spaces do not count against the limit.
        startLine(a, b);
      } else if (width(lineStart, b, false) <= maxWidth + 0.01f) {
        lineEnd = b;
      } else {
        lines.push_back({lineStart, lineEnd, false});
        startLine(a, b);
      }
    }
    if (lineStart >= 0) lines.push_back({lineStart, lineEnd, false});
    // One character alone on the last line reads as a stray: the last word of the line above
    // comes down to keep it company.
    if (lines.size() >= 2 && !lines[lines.size() - 2].cut) {
      Range& prev = lines[lines.size() - 2];
      Range& last = lines.back();
      int letters = 0;
      bool lone = false;
      for (int k = last.a; k < last.b; ++k) {
        // Punctuation is ignored, so an ideograph followed by a full stop still counts as one
        // letter left alone.
        if (cl[k].space || NoBreakBefore(cl[k].base) || NoBreakAfter(cl[k].base)) continue;
        ++letters;
        lone = IsLoneLetter(cl[k]);
      }
      auto it = std::lower_bound(starts.begin(), starts.end(), prev.b);
      if (letters == 1 && lone) {
        if (it != starts.begin() && *(it - 1) > prev.a &&
            width(*(it - 1), last.b, false) <= maxWidth + 0.01f)
          prev.b = last.a = *(it - 1);
        else
          out.loneChar = true;
      }
    }
    for (const Range& r : lines) {
      TextLine line = buildLine(para, r.a, r.b, false);
      // The text is in paragraph order and keeps trailing spaces, unlike the runs, which are
      // trimmed and in visual order.
      line.text = para.text.substr(cl[r.a].begin, cl[r.b - 1].end - cl[r.a].begin);
      line.paragraph = static_cast<int>(p);
      out.lines.push_back(std::move(line));
    }
  }

  for (const TextLine& line : out.lines) out.width = std::max(out.width, line.width);
  // The last line adds its ascent and descent instead of a full step: three lines at 24 with 19
  // and 5 come to 2 * 24 + 24 = 72.
  if (!out.lines.empty())
    out.height = (out.lines.size() - 1) * out.lineHeight + out.ascent + out.descent;
  out.fits = out.width <= boxPx.x + 0.5f && out.height <= boxPx.y + 0.5f;
  return out;
}

RasterText TextShaper::Rasterize(const TextLayout& layout, Color base) {
  RasterText out;
  struct Piece {
    SurfacePtr surface;
    int x, y;
    Color tint;
  };
  std::vector<Piece> pieces;
  // Inverted extremes, so the first piece sets all four bounds.
  int x0 = std::numeric_limits<int>::max(), y0 = x0, x1 = std::numeric_limits<int>::min(), y1 = x1;
  const float top = layout.BlockTop();
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    // Pieces are placed by their own ascent from a common baseline, so runs in different fonts
    // line up.
    float baseline = top + layout.ascent + i * layout.lineHeight;
    float left = layout.LineX(i);
    for (const GlyphRun& run : layout.lines[i].runs) {
      const TextStyle& style = layout.styles[run.style];
      float ascent = 0;
      SurfacePtr s = RenderRun(run, style, layout.pixelSize, &ascent);
      if (!s) continue;
      Piece p;
      p.x = static_cast<int>(std::lround(left + run.x));
      p.y = static_cast<int>(std::lround(baseline - ascent));
      // Emoji take the base alpha but not its colour. A tagged colour multiplies its alpha with
      // the base: 0.5 and 0.5 give 0.25.
      if (run.face == FontFace::Emoji)
        p.tint = {1, 1, 1, base.a};
      else if (style.hasColor)
        p.tint = {style.color.r, style.color.g, style.color.b, style.color.a * base.a};
      else
        p.tint = base;
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x + s->w);
      y1 = std::max(y1, p.y + s->h);
      p.surface = std::move(s);
      pieces.push_back(std::move(p));
    }
  }
  if (pieces.empty()) return out;
  // The surface covers just the drawn pieces, so its size is known only after they have all been
  // rendered.
  out.surface = NewArgbSurface(x1 - x0, y1 - y0);
  if (!out.surface) return out;
  for (const Piece& p : pieces)
    CompositeOver(out.surface.get(), p.surface.get(), p.x - x0, p.y - y0, p.tint);
  // Tells the caller where the picture sits in the box; negative when the text sticks out at the
  // left or top.
  out.x = static_cast<float>(x0);
  out.y = static_cast<float>(y0);
  return out;
}

// Lays out at one pixel per unit with the given font size, ignoring best fit. A width of zero or
// less means no wrapping.
Vec2 TextShaper::Measure(const TextDraw& text, float width) {
  TextDraw t = text;
  t.bestFit = false;
  t.wrap = text.wrap && width > 0;
  const float inf = std::numeric_limits<float>::infinity();
  TextLayout layout = Layout(t, {width > 0 ? width : inf, inf}, 1);
  return {layout.width, layout.height};
}

}  // namespace eng

#pragma once
// The Noto faces the game draws with, found on disk (not at a fixed path) and opened per
// pixel size on demand. Missing faces are not an error: text falls back to what is there, and a
// machine with no fonts at all simply draws no text.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

enum class FontFace : uint8_t {
  Sans,  // Latin, Vietnamese, Cyrillic, Greek
  Thai,
  Arabic,
  CjkJP,
  CjkKR,
  CjkSC,
  CjkTC,
  Symbols,
  Symbols2,
  Emoji,  // colour bitmaps at one fixed strike
  Count
};

const char* FontFaceName(FontFace face);

class FontLibrary {
 public:
  // Searches the usual font folders (and QV_FONT_DIRS, colon separated, first).
  FontLibrary();
  // Searches only these folders (recursively).
  explicit FontLibrary(const std::vector<std::string>& searchDirs);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // One library for the process; fonts are process-wide resources.
  static FontLibrary& Default();

  bool Has(FontFace face) const;
  bool HasAny() const;
  // Open font for the face at this pixel size, null when the face is missing. Bold uses the bold
  // file where there is one, else the synthetic bold style. The emoji face ignores the size and
  // always opens at its strike (kEmojiStrike).
  TTF_Font* Get(FontFace face, bool bold, int pixelSize);
  // Whether the face has a glyph for the code point (cached).
  bool Provides(FontFace face, char32_t cp);
  // Closes the fonts not asked for in the last `rounds` calls of this (one call a second or so):
  // every pixel size a text ever had holds a face, its shaping tables and its glyphs. A pointer
  // from Get stays good until the next call of this.
  void CloseUnused(int rounds);
  size_t openCount() const { return open_.size(); }

  // File and face index chosen for a face; empty path when missing.
  const std::string& PathOf(FontFace face, bool bold) const;
  long IndexOf(FontFace face, bool bold) const;

  // The CJK face for the current language: Japanese, Korean, Chinese; others read Han as SC.
  static FontFace CjkFaceFor(std::string_view language);

  static constexpr int kEmojiStrike = 109;
  static constexpr int kMaxPixelSize = 512;

 private:
  struct Source {
    std::string path;
    long index = 0;
    bool syntheticBold = false;
  };
  void Discover(const std::vector<std::string>& dirs);
  // Picks the face's files on first use: finding a family inside a collection opens it, and a
  // run that never needs that face should not pay for it.
  void Resolve(int face) const;
  const Source& SourceOf(FontFace face, bool bold) const;

  std::unordered_map<std::string, std::string> files_;  // lower-case file name -> first path
  mutable Source sources_[static_cast<int>(FontFace::Count)][2];
  mutable bool resolved_[static_cast<int>(FontFace::Count)] = {};
  struct Open {
    TTF_Font* font = nullptr;
    uint64_t used = 0;
  };
  std::map<std::tuple<int, bool, int>, Open> open_;
  uint64_t round_ = 0;
  std::unordered_map<uint64_t, bool> provides_;
  bool ttfStarted_ = false;
};

}  // namespace eng

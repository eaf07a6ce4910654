#pragma once
// Text as the game shows it: rich-text tags parsed, split into runs by script and direction,
// one font per run, wrapped into a box and laid out in pixels, then rasterized to a surface.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Pixels.h"

namespace eng {

struct TextStyle {
  bool bold = false;
  bool hasColor = false;  // a <color> tag is in force
  Color color;
  bool operator==(const TextStyle&) const = default;
};

struct StyledChar {
  char32_t cp;
  int style;  // index into the style table
};

// Turns markup into characters and styles; style 0 is the base (bold as given, no colour).
// Unknown or malformed tags stay in the text as they are.
std::vector<StyledChar> ParseRichText(std::string_view utf8, bool richText, bool bold,
                                      std::vector<TextStyle>& styles);

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

struct GlyphRun {
  std::u32string chars;  // logical order
  FontFace face = FontFace::Sans;
  int style = 0;
  bool rtl = false;
  float x = 0, width = 0;  // pixels from the line's left edge, visual order
};

struct TextLine {
  std::vector<GlyphRun> runs;  // left to right as drawn
  std::u32string text;         // its characters in logical order, with the spaces it broke at
  int paragraph = 0;           // lines of one paragraph broke where the box ended
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  std::vector<TextStyle> styles;
  float fontSize = 0;  // design size actually used (best fit may shrink it)
  int pixelSize = 0;
  float lineHeight = 0, ascent = 0, descent = 0;
  float width = 0, height = 0;  // the block of lines, pixels
  Vec2 box;                     // the rectangle laid into, pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool fits = true;        // the block is inside the box
  bool splitWord = false;  // a word wider than the box had to be cut between its letters
  bool loneChar = false;   // a last line holds one Chinese or Japanese character
  bool HasColorTags() const;
  // Tagged colours or emoji must not be tinted afterwards, so the colour goes into the pixels.
  bool NeedsBakedColor() const;
  // Left edge of a line and the top of the block inside the box, pixels from its top-left.
  float LineX(size_t line) const;
  float BlockTop() const;
};

struct RasterText {
  SurfacePtr surface;  // null when nothing shows
  float x = 0, y = 0;  // its top-left, pixels from the box's top-left
};

class TextShaper {
 public:
  explicit TextShaper(FontLibrary& fonts);

  // Lays out the text in a box of boxPx pixels, drawn at pxPerUnit pixels per design unit.
  TextLayout Layout(const TextDraw& text, Vec2 boxPx, float pxPerUnit);
  // Plain runs in `base`, tagged runs in their tag colour (alpha multiplied by base alpha).
  RasterText Rasterize(const TextLayout& layout, Color base = Color::White());
  // Size of the laid-out block in design units when wrapped at `width` (0 = no wrapping).
  Vec2 Measure(const TextDraw& text, float width);

  // Without HarfBuzz in SDL_ttf, Arabic is joined and reversed here instead.
  void SetUseHarfBuzz(bool use) { harfBuzz_ = use; }
  bool UsesHarfBuzz() const { return harfBuzz_; }
  FontLibrary& fonts() { return fonts_; }

 private:
  TextLayout LayoutAt(const std::vector<StyledChar>& chars, const std::vector<TextStyle>& styles,
                      const TextDraw& text, float fontSize, Vec2 boxPx, float pxPerUnit);
  float RunWidth(const GlyphRun& run, const TextStyle& style, int pixelSize);
  SurfacePtr RenderRun(const GlyphRun& run, const TextStyle& style, int pixelSize,
                       float* ascentOut);
  void Prepare(TTF_Font* font, const GlyphRun& run);
  std::string RunText(const GlyphRun& run) const;

  FontLibrary& fonts_;
  bool harfBuzz_ = true;
  std::unordered_map<std::string, float> widths_;
};

}  // namespace eng

/*
 * Checks text layout, fonts, sprites, fills, letterboxing, blending and PNG output by laying out
 * text or drawing small scenes off screen and then reading pixels, layouts or renderer counters
 * back. Most drawing tests build items with the helpers below, put them in the fixture's draw
 * list, render, and count the pixels in a box that pass a colour test. The pixel positions rely on
 * a 720 x 1280 target, where one canvas unit is one pixel and y points up on the canvas but down
 * in the picture. A new render overwrites the previous picture, so counts or copies must be taken
 * before the next draw.
 */
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Pixels.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextLayout.h"

using namespace eng;

namespace {

// Builds a sprite item whose rectangle is centred on pos, with the rotation in degrees. White is
// the default colour because the colour multiplies the picture, so white leaves it as it is.
DrawItem Sprite(const std::string& sprite, Vec2 pos, Vec2 size, Color color = Color::White(),
                float rotation = 0, Vec2 scale = {1, 1}) {
  DrawItem item;
  item.kind = DrawItem::Kind::Sprite;
  item.toCanvas = Affine::TRS(pos, rotation, scale);
  item.size = size;
  item.color = color;
  item.sprite.sprite = sprite;
  return item;
}

// Builds a text item whose layout box is centred on pos. Alignment, wrapping, best fit and colour
// keep their defaults, so a test that depends on one of them sets it on the returned item.
DrawItem Text(const std::string& text, Vec2 pos, Vec2 size, float fontSize = 40,
              const std::string& language = "English") {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.toCanvas = Affine::TRS(pos, 0, {1, 1});
  item.size = size;
  item.text.text = text;
  item.text.fontSize = fontSize;
  item.text.language = language;
  return item;
}

// Makes bare text settings for tests that call the shaper directly and never draw. Bold, wrap and
// best fit stay at their defaults until the caller changes them.
TextDraw Words(const std::string& text, float fontSize, const std::string& language = "English") {
  TextDraw t;
  t.text = text;
  t.fontSize = fontSize;
  t.language = language;
  return t;
}

// A pixel rectangle that excludes its right and bottom edges: {0, 0, 720, 400} covers rows 0 to
// 399, so neighbouring boxes share no pixel.
struct Box {
  int x0, y0, x1, y1;  // pixels, half-open
};

// Pixels in the box whose colour satisfies the test.
template <typename Pred>
int Count(SDL_Surface* s, Box b, Pred pred) {
  // The loops are clamped to the surface, so a box that hangs over an edge counts its visible part
  // and one wholly outside gives 0 instead of reading past the pixels.
  int n = 0;
  for (int y = std::max(0, b.y0); y < std::min(s->h, b.y1); ++y)
    for (int x = std::max(0, b.x0); x < std::min(s->w, b.x1); ++x)
      if (pred(PixelAt(s, x, y))) ++n;
  return n;
}

// Goes by the brightest channel, so ink of any strong colour counts on a dark background, while
// the faintest pixels of a smoothed edge do not.
bool Lit(SDL_Color c) { return std::max({c.r, c.g, c.b}) > 96; }
// Measures how far the channels lie apart, which is 0 for black, white and any grey. This tells a
// coloured emoji from plain letters and from the background, however bright they are.
bool Colourful(SDL_Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80; }

// The canvas at 720 x 1280 maps one unit to one pixel: canvas (x, y) is pixel (360 + x, 640 - y).
Box CanvasBox(Vec2 centre, Vec2 size) {
  // Flips y, because the canvas counts upwards and the rows count downwards. For centre {0, 0} and
  // size {600, 100} the result is {60, 590, 660, 690}.
  return {
      static_cast<int>(360 + centre.x - size.x / 2), static_cast<int>(640 - centre.y - size.y / 2),
      static_cast<int>(360 + centre.x + size.x / 2), static_cast<int>(640 - centre.y + size.y / 2)};
}

// Gives each test a fresh target and an empty list, while the font library is one shared object
// that keeps its open fonts from test to test. The list survives a Draw, so a later frame in the
// same test changes just the items it touches. The returned surface belongs to the target and must
// not be freed by the test.
struct RenderTest : ::testing::Test {
  FontLibrary& fonts = FontLibrary::Default();
  OffscreenTarget target{720, 1280};
  DrawList list;
  SDL_Surface* Draw() { return target.Render(list); }
  SDL_Color At(int x, int y) { return PixelAt(target.surface(), x, y); }
};

}  // namespace

// Every face must open in both regular and bold, since a missing one would show up later as empty
// boxes in that language.
TEST(FontLibraryTest, FindsEveryFaceTheLanguagesNeed) {
  FontLibrary& fonts = FontLibrary::Default();
  for (FontFace f : {FontFace::Sans, FontFace::Thai, FontFace::Arabic, FontFace::CjkJP,
                     FontFace::CjkKR, FontFace::CjkSC, FontFace::Emoji}) {
    SCOPED_TRACE(FontFaceName(f));
    ASSERT_TRUE(fonts.Has(f));
    ASSERT_NE(fonts.Get(f, false, 24), nullptr);
    ASSERT_NE(fonts.Get(f, true, 24), nullptr);
  }
  struct Case {
    FontFace face;
    const char* family;
  } cases[] = {{FontFace::CjkJP, "Noto Sans CJK JP"},
               {FontFace::CjkKR, "Noto Sans CJK KR"},
               {FontFace::CjkSC, "Noto Sans CJK SC"}};
  for (const Case& c : cases) {
    // A .ttc file holds several faces, so its path does not tell which one was opened; the family
    // name does. Fonts kept in separate files skip this check.
    if (fonts.PathOf(c.face, false).find(".ttc") == std::string::npos) continue;
    EXPECT_STREQ(TTF_FontFaceFamilyName(fonts.Get(c.face, false, 20)), c.family);
  }
  // The same face, weight and size must give the same open font, and the size is part of the key:
  // 20 and 21 are two different fonts.
  EXPECT_EQ(fonts.Get(FontFace::Sans, false, 20), fonts.Get(FontFace::Sans, false, 20));
  EXPECT_NE(fonts.Get(FontFace::Sans, false, 20), fonts.Get(FontFace::Sans, false, 21));
  EXPECT_EQ(FontLibrary::CjkFaceFor("Japanese"), FontFace::CjkJP);
  EXPECT_EQ(FontLibrary::CjkFaceFor("Korean"), FontFace::CjkKR);
  EXPECT_EQ(FontLibrary::CjkFaceFor("Chinese"), FontFace::CjkSC);
}

// Sizes not asked for lately are closed and come back on demand; a frame drawn after that is
// the same picture.
TEST_F(RenderTest, UnusedFontSizesCloseAndReopen) {
  // A library of its own keeps the open counts exact; the shared one may already hold sizes opened
  // by other tests.
  FontLibrary lib;
  if (!lib.Has(FontFace::Sans)) GTEST_SKIP() << "no Sans face on this machine";
  lib.Get(FontFace::Sans, false, 20);
  lib.Get(FontFace::Sans, false, 30);
  // The argument is how many rounds a size may go unasked for, and each call ends a round. After
  // the first call both sizes are one round old and stay. Size 20 is then asked for again, so the
  // second call finds 30 two rounds old and closes it, leaving one open.
  lib.CloseUnused(1);
  EXPECT_EQ(lib.openCount(), 2u) << "both were asked for one round ago";
  lib.Get(FontFace::Sans, false, 20);
  lib.CloseUnused(1);
  EXPECT_EQ(lib.openCount(), 1u);
  EXPECT_NE(lib.Get(FontFace::Sans, false, 30), nullptr);
  EXPECT_EQ(lib.openCount(), 2u);

  list.items = {Text("Closed and opened again", {0, 0}, {600, 200}, 44),
                Text("日本語も", {0, -300}, {600, 200}, 60, "Japanese")};
  const auto* drawn = static_cast<const uint8_t*>(Draw()->pixels);
  // The pixels are copied because the second Draw writes into the same target. Reading them as one
  // block needs rows of exactly 720 * 4 bytes with no padding.
  const std::vector<uint8_t> first(drawn, drawn + 1280 * 720 * 4);
  // The cached text pictures must go as well; otherwise the second frame could reuse them and
  // never reopen a font, and the comparison would prove nothing about reopening.
  target.renderer()->ClearCaches();
  // Two rounds pass with no request in between, so no size can still count as lately used and the
  // count must reach 0.
  fonts.CloseUnused(0);
  fonts.CloseUnused(0);
  EXPECT_EQ(fonts.openCount(), 0u);
  SDL_Surface* again = Draw();
  EXPECT_EQ(memcmp(first.data(), again->pixels, first.size()), 0);
}

// A machine without fonts must still run: asking for a font gives null, layout gives no lines, and
// a frame containing text still renders to a surface.
TEST(FontLibraryTest, EmptyFolderMeansNoFontsAndNoText) {
  auto dir = std::filesystem::temp_directory_path() / "qv_no_fonts";
  std::filesystem::create_directories(dir);
  FontLibrary none({dir.string()});
  EXPECT_FALSE(none.HasAny());
  EXPECT_EQ(none.Get(FontFace::Sans, false, 20), nullptr);
  TextShaper shaper(none);
  TextDraw t;
  t.text = "Hello";
  EXPECT_TRUE(shaper.Layout(t, {200, 50}, 1).lines.empty());
  OffscreenTarget target(72, 128, none);
  DrawList list;
  list.items.push_back(Text("Hello", {0, 0}, {600, 200}));
  EXPECT_NE(target.Render(list), nullptr);
}

// One sentence per language: it shows in its rectangle, every character is in the font that
// draws it (no empty boxes), and the script gets its own face.
TEST_F(RenderTest, EveryLanguageDrawsWithoutMissingGlyphs) {
  struct Case {
    const char* language;
    const char* text;
    FontFace face;
  } cases[] = {
      {"English", "Hello world, how are you?", FontFace::Sans},
      {"Vietnamese", "Xin chào thế giới, Việt Nam đẹp lắm", FontFace::Sans},
      {"Russian", "Привет, мир! Ёлка и щука", FontFace::Sans},
      {"Spanish", "¡Hola, mundo! ¿Qué tal? Año niño", FontFace::Sans},
      {"French", "Bonjour le monde, ça va ? Œuvre « très » élevée", FontFace::Sans},
      {"Japanese", "こんにちは世界。カタカナ「テスト」", FontFace::CjkJP},
      {"Korean", "안녕하세요 세계, 반갑습니다!", FontFace::CjkKR},
      {"Thai", "สวัสดีชาวโลก ยินดีต้อนรับ", FontFace::Thai},
      {"Arabic", "مرحبا بالعالم، كيف حالك؟", FontFace::Arabic},
      {"Chinese", "你好世界，欢迎光临！", FontFace::CjkSC},
      {"Portuguese", "Olá, mundo! Atenção, não é fácil", FontFace::Sans},
      {"German", "Hallo Welt! Größe, Übung, Straße", FontFace::Sans},
      {"Italian", "Ciao mondo! Perché è così città", FontFace::Sans},
      {"Indonesian", "Halo dunia, apa kabar?", FontFace::Sans},
      {"Turkish", "Merhaba dünya ğış İçöşü", FontFace::Sans},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Lays the text out with the renderer's own shaper, at the size and box used for the drawing
    // below, so the runs examined here match what is drawn.
    TextLayout layout =
        target.renderer()->shaper().Layout(Words(c.text, 40, c.language), {640, 300}, 1);
    ASSERT_FALSE(layout.lines.empty());
    std::set<FontFace> faces;
    for (const TextLine& line : layout.lines) {
      for (const GlyphRun& run : line.runs) {
        // The faces are gathered over the whole text because one sentence can mix several; the
        // check after the loop asks that the expected face is among them, not that it is alone.
        faces.insert(run.face);
        // The font is fetched at the layout's pixel size, so the glyph lookup asks the same face
        // and size that the run is drawn with.
        TTF_Font* font = fonts.Get(run.face, false, layout.pixelSize);
        ASSERT_NE(font, nullptr);
        for (char32_t cp : run.chars)
          EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
              << "U+" << std::hex << static_cast<uint32_t>(cp) << " missing in "
              << FontFaceName(run.face);
      }
    }
    EXPECT_TRUE(faces.count(c.face)) << "script not drawn with " << FontFaceName(c.face);

    list.items = {Text(c.text, {0, 0}, {640, 300}, 40, c.language)};
    SDL_Surface* s = Draw();
    // The box covers rows 490 to 789. More than 800 lit pixels there shows real text, and rows 0
    // to 399 must stay dark.
    EXPECT_GT(Count(s, CanvasBox({0, 0}, {640, 300}), Lit), 800);
    EXPECT_EQ(Count(s, {0, 0, 720, 400}, Lit), 0);  // nothing outside
  }
}

// Writes one picture with a line per language plus emoji, shapes and a radial fill, for a person
// to look at. The test itself checks that the file can be saved and loaded at the right size.
TEST_F(RenderTest, LanguageSheetPictureIsWritten) {
  const char* lines[] = {"Hello world",       "Xin chào thế giới", "Привет, мир",
                         "¡Hola, mundo!",     "Bonjour le monde",  "こんにちは世界",
                         "안녕하세요 세계",   "สวัสดีชาวโลก",        "مرحبا بالعالم 123",
                         "你好世界",          "Olá, mundo",        "Hallo Welt, Größe",
                         "Ciao mondo, città", "Halo dunia",        "Merhaba dünya ğış"};
  const char* langs[] = {"English",    "Vietnamese", "Russian", "Spanish",    "French",
                         "Japanese",   "Korean",     "Thai",    "Arabic",     "Chinese",
                         "Portuguese", "German",     "Italian", "Indonesian", "Turkish"};
  list.clear = {0.1f, 0.12f, 0.2f, 1};
  // The two arrays are paired by index, so an entry added to one needs its partner in the other
  // and a new loop limit. Lines step down by 72 units for boxes 70 high, from y = 560 to 560 - 14
  // * 72 = -448, which leaves the bottom of the canvas for the emoji and shapes.
  for (int i = 0; i < 15; ++i)
    list.items.push_back(Text(lines[i], {0, 560.0f - i * 72}, {700, 70}, 44, langs[i]));
  list.items.push_back(
      Text("<color=#ff8040>Rich</color> <b>bold</b> 🐸🍎❤️ 👨‍👩‍👧 🇯🇵",
           {0, -540}, {700, 80}, 44));
  list.items.push_back(Sprite("emoji:🐸", {-250, -610}, {60, 60}));
  list.items.push_back(Sprite("shape:ring", {-150, -610}, {60, 60}, {1, 0.8f, 0, 1}));
  list.items.push_back(Sprite("shape:round", {-50, -610}, {80, 50}, {0.3f, 0.8f, 1, 1}, 20));
  list.items.push_back(Sprite("emoji:🚀", {50, -610}, {60, 60}, Color::White(), -30));
  DrawItem timer = Sprite("shape:circle", {150, -610}, {60, 60}, {0.4f, 1, 0.4f, 1});
  timer.sprite.fill = FillMethod::Radial360;
  timer.sprite.fillAmount = 0.6f;
  list.items.push_back(timer);
  list.items.push_back(Sprite("shape:line", {260, -610}, {100, 8}, Color::White(), 35));
  std::string path = std::string(QV_BINARY_DIR) + "/render_languages.png";
  ASSERT_TRUE(SavePNG(Draw(), path));
  SurfacePtr back(IMG_Load(path.c_str()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 720);
  EXPECT_EQ(back->h, 1280);
}

TEST(TextLayoutTest, ArabicRunsAreOrderedRightToLeft) {
  TextShaper shaper(FontLibrary::Default());
  TextDraw t;
  t.fontSize = 30;
  t.wrap = false;
  // Wrapping is off and the box is wide, so the text must stay on one line and its runs can be
  // compared by x. EXPECT is used because ASSERT returns without a value, which a lambda returning
  // runs cannot do.
  auto runs = [&](const char* text) {
    t.text = text;
    TextLayout layout = shaper.Layout(t, {2000, 100}, 1);
    EXPECT_EQ(layout.lines.size(), 1u);
    return layout.lines.empty() ? std::vector<GlyphRun>{} : layout.lines[0].runs;
  };
  // Finds the left edge of the run that holds the character. Positions are compared between runs,
  // not between letters inside one run; -1 means that no run holds it.
  auto xOf = [](const std::vector<GlyphRun>& rs, char32_t cp) {
    for (const GlyphRun& r : rs)
      if (r.chars.find(cp) != std::u32string::npos) return r.x;
    return -1.0f;
  };
  // Left-to-right paragraph with an Arabic word: the Arabic comes after, on the right.
  auto a = runs("abc مرحبا");
  EXPECT_LT(xOf(a, U'a'), xOf(a, U'م'));
  // Arabic paragraph: the first word is rightmost, a number keeps its own left-to-right run.
  auto b = runs("عدد 123 هنا");
  EXPECT_GT(xOf(b, U'ع'), xOf(b, U'1'));
  EXPECT_GT(xOf(b, U'1'), xOf(b, U'ه'));
  // The run with the digits must be left-to-right and every other run right-to-left, including one
  // that holds just a space.
  for (const GlyphRun& r : b) EXPECT_EQ(r.rtl, r.chars.find(U'1') == std::u32string::npos);
}

// Joined Arabic letters are narrower than the same letters standing alone; both shaping paths
// (HarfBuzz in SDL_ttf, or fribidi presentation forms) must join.
TEST(TextLayoutTest, ArabicLettersJoin) {
  for (bool harfBuzz : {true, false}) {
    SCOPED_TRACE(harfBuzz ? "harfbuzz" : "fribidi");
    TextShaper shaper(FontLibrary::Default());
    shaper.SetUseHarfBuzz(harfBuzz);
    TextDraw t;
    t.fontSize = 40;
    t.wrap = false;
    t.text = "سسسس";
    float joined = shaper.Layout(t, {2000, 100}, 1).width;
    t.text = "س";
    float single = shaper.Layout(t, {2000, 100}, 1).width;
    // The factor asks for a clear saving, not a rounding difference: if one letter alone is 20
    // wide, four joined ones must stay under 4 * 20 * 0.85 = 68.
    EXPECT_LT(joined, 4 * single * 0.85f);
  }
}

TEST(TextLayoutTest, WrapsWordsAndScriptsWithoutSpaces) {
  TextShaper shaper(FontLibrary::Default());
  struct Case {
    const char* language;
    const char* text;
    float width;
  } cases[] = {
      {"English", "The quick brown fox jumps over the lazy dog again and again", 220},
      {"Thai", "สวัสดีชาวโลกยินดีต้อนรับสู่เกมของเราเล่นให้สนุกนะครับ", 180},
      {"Japanese", "こんにちは世界。これは長い文章です。改行されるべきです。", 200},
      {"Arabic", "مرحبا بالعالم هذا نص طويل يجب أن يلتف على عدة أسطر", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TextLayout layout = shaper.Layout(Words(c.text, 30, c.language), {c.width, 1000}, 1);
    ASSERT_GT(layout.lines.size(), 2u);
    size_t total = 0;
    for (const TextLine& line : layout.lines) {
      // Half a unit of slack allows for rounding in the glyph widths.
      EXPECT_LE(line.width, c.width + 0.5f);
      std::u32string logical;
      for (const GlyphRun& r : line.runs) logical += r.chars;
      total += logical.size();
      // Must stop the test here, because the code below takes the first and last run of the line.
      // Runs are stored from left to right, so on a line that begins with a right-to-left run the
      // first character read is in the last run.
      ASSERT_FALSE(logical.empty());
      // A line never starts with a Thai mark or closing punctuation.
      char32_t first =
          line.runs.front().rtl ? line.runs.back().chars.front() : line.runs.front().chars.front();
      EXPECT_FALSE(first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) ||
                   (first >= 0x0E47 && first <= 0x0E4E) || first == U'。' || first == U'、')
          << "line starts with U+" << std::hex << static_cast<uint32_t>(first);
    }
    // Only the spaces at the breaks are gone.
    size_t chars = DecodeUtf8(c.text).size(), spaces = 0;
    for (char32_t cp : DecodeUtf8(c.text)) spaces += cp == U' ';
    // Together the two limits show that no character is lost or doubled. The English text has 59
    // characters, 11 of them spaces, so its lines must hold between 48 and 59. The Thai and
    // Japanese texts have no spaces and must keep every character.
    EXPECT_GE(total + spaces, chars);
    EXPECT_LE(total, chars);
  }
  TextDraw t;
  t.text = "one\ntwo\n\nfour";
  t.wrap = false;
  // An empty line between two breaks still takes up a line: one, two, blank, four.
  EXPECT_EQ(shaper.Layout(t, {1000, 1000}, 1).lines.size(), 4u);
}

// Best fit picks a size between minSize and maxSize. Text that is too long shrinks until it fits,
// and short text stops at the maximum of 40 even though the box has room left.
TEST(TextLayoutTest, BestFitShrinksLongTextUntilItFits) {
  TextShaper shaper(FontLibrary::Default());
  TextDraw t;
  t.bestFit = true;
  t.minSize = 10;
  t.maxSize = 40;
  t.text = "This sentence is far too long to fit into such a small box at forty points";
  TextLayout shrunk = shaper.Layout(t, {300, 100}, 1);
  EXPECT_LT(shrunk.fontSize, 40);
  EXPECT_GE(shrunk.fontSize, 10);
  EXPECT_TRUE(shrunk.fits);
  // One size more would not fit: the largest fitting size is chosen.
  TextDraw bigger = t;
  // Lays out the same text at a fixed size one above the chosen one. If that fitted too, the
  // search would have stopped too early.
  bigger.bestFit = false;
  bigger.fontSize = shrunk.fontSize + 1;
  EXPECT_FALSE(shaper.Layout(bigger, {300, 100}, 1).fits);
  t.text = "Short";
  EXPECT_EQ(shaper.Layout(t, {300, 100}, 1).fontSize, 40);
  // At twice the pixels the same size is chosen, so a level looks the same at any resolution.
  t.text = "This sentence is far too long to fit into such a small box at forty points";
  // The box doubles together with the scale, while the reported font size stays in canvas units,
  // so it may differ by no more than 1 from the size found at scale 1.
  EXPECT_NEAR(shaper.Layout(t, {600, 200}, 2).fontSize, shrunk.fontSize, 1);
}

// Gives the text of each line as UTF-8, so that a failed comparison shows readable strings and not
// code points.
std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const TextLine& line : layout.lines) out.push_back(EncodeUtf8(line.text));
  return out;
}

// A button label shrinks on one line before it wraps, and never cuts a word between letters;
// a paragraph in a tall box still wraps at its full size.
TEST(TextLayoutTest, BestFitShrinksLabelsRatherThanCutWords) {
  TextShaper shaper(FontLibrary::Default());
  struct Case {
    const char* language;
    const char* text;
    Vec2 box;
  } cases[] = {
      {"German", "Aktualisieren", {210, 100}},  {"German", "Demnächst", {136, 70}},
      {"Japanese", "アップデート", {210, 100}}, {"Russian", "Бесплатная подсказка", {246, 100}},
      {"Greek", "Ενημέρωση", {150, 80}},        {"German", "Jetzt aktualisieren", {390, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextDraw t = Words(c.text, 40, c.language);
    t.bold = true;
    t.bestFit = true;
    t.minSize = 16;
    t.maxSize = 40;
    TextLayout layout = shaper.Layout(t, c.box, 1);
    EXPECT_TRUE(layout.fits);
    EXPECT_FALSE(layout.splitWord);
    // One line equal to the whole text rules out wrapping as well as lost characters. Two of the
    // labels contain a space where they could have wrapped, yet they must shrink instead.
    EXPECT_EQ(LineTexts(layout), std::vector<std::string>{c.text});
  }
  TextDraw paragraph = Words("Pass new levels to fill the bar and open the gift box", 38);
  paragraph.bestFit = true;
  paragraph.minSize = 22;
  paragraph.maxSize = 38;
  // The counterpart to the labels: this box is tall enough for two lines at 38, so wrapping at the
  // space is preferred to a smaller size.
  TextLayout wrapped = shaper.Layout(paragraph, {520, 220}, 1);
  EXPECT_EQ(wrapped.fontSize, 38);
  EXPECT_EQ(wrapped.lines.size(), 2u);
  // Without best fit a word wider than its box is still cut, and says so.
  TextLayout cut = shaper.Layout(Words("Aktualisieren", 40, "German"), {120, 400}, 1);
  EXPECT_GT(cut.lines.size(), 1u);
  EXPECT_TRUE(cut.splitWord);
}

// Lines break where the script allows: Thai between dictionary words, Chinese and Japanese not
// before a closing mark, after an opening one or inside a katakana word, and never leaving one
// character alone on the last line. `fit` is the text the box is made to hold on one line.
TEST(TextLayoutTest, LineBreaksFollowEachScriptsRules) {
  TextShaper shaper(FontLibrary::Default());
  struct Case {
    const char* language;
    const char* text;
    const char* fit;
    std::vector<std::string> lines;
  } cases[] = {
      {"Thai", "การปรับปรุงใหม่", "การปรับปรุงใ", {"การปรับปรุง", "ใหม่"}},
      {"Thai", "ผ่านด่านใหม่ให้หลอดเต็ม", "ผ่านด่านใหม่ใ", {"ผ่านด่านใหม่", "ให้หลอดเต็ม"}},
      {"Japanese", "あいうえお。", "あいうえお", {"あいう", "えお。"}},
      {"Japanese", "あいうえ「お」", "あいうえ「", {"あいう", "え「お」"}},
      {"Japanese", "新しいアップデート", "新しいアップ", {"新しい", "アップデート"}},
      {"Japanese",
       "あいうえおかきくけこさ！",
       "あいうえおかきくけこ",
       {"あいうえおかきくけ", "こさ！"}},
      {"Chinese", "新版本已经准备好了。", "新版本已经准备好了", {"新版本已经准备", "好了。"}},
      {"Chinese", "请点击（按钮）", "请点击（按", {"请点击", "（按钮）"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextDraw t = Words(c.text, 30, c.language);
    // The box is one unit wider than `fit`, so breaking by width alone would fall right after it,
    // whatever the font's glyph widths. For あいうえお。 that would leave the closing mark to start line
    // two. Taking お along would leave one character with its mark, so え moves down as well and the
    // lines become あいう and えお。
    float width = shaper.Measure(Words(c.fit, 30, c.language), 0).x + 1;
    TextLayout layout = shaper.Layout(t, {width, 1000}, 1);
    EXPECT_EQ(LineTexts(layout), c.lines);
    EXPECT_FALSE(layout.splitWord);
  }
}

TEST(TextLayoutTest, RichTextTags) {
  struct Case {
    const char* markup;
    const char* plain;
    std::vector<TextStyle> styles;  // style of each character, by index into the expected list
  } cases[] = {
      {"<color=#ff0000>red</color>!", "red!", {}},
      {"<b>bold</b> x", "bold x", {}},
      {"<color=#00ff0080>half</color>", "half", {}},
      {"<i>kept</i> <size=3>", "<i>kept</i> <size=3>", {}},
      {"a < b > c", "a < b > c", {}},
      {"<color=#zzzzzz>bad</color>", "<color=#zzzzzz>bad</color>", {}},
  };
  // Only well-formed colour and bold tags are removed. Other tags, loose angle brackets and a
  // colour that is not valid hex stay as visible text, and the bad colour keeps its closing tag
  // too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    std::vector<TextStyle> styles;
    auto chars = ParseRichText(c.markup, true, false, styles);
    std::u32string text;
    for (auto& ch : chars) text.push_back(ch.cp);
    EXPECT_EQ(EncodeUtf8(text), c.plain);
  }
  std::vector<TextStyle> styles;
  // Each character carries an index into styles. The three characters test nesting: r is coloured,
  // B is coloured and bold because the inner tag adds to the outer one, and n is back to the plain
  // style. A colour with six digits comes out opaque.
  auto chars = ParseRichText("<color=#ff0000>r<b>B</b></color>n", true, false, styles);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(styles[chars[0].style].color, Color(1, 0, 0, 1));
  EXPECT_TRUE(styles[chars[0].style].hasColor);
  EXPECT_TRUE(styles[chars[1].style].bold);
  EXPECT_TRUE(styles[chars[1].style].hasColor);
  EXPECT_FALSE(styles[chars[2].style].hasColor);
  EXPECT_FALSE(styles[chars[2].style].bold);
  auto raw = ParseRichText("<b>x</b>", false, false, styles);
  EXPECT_EQ(raw.size(), 8u);  // rich text off: tags are text
}

TEST_F(RenderTest, RichTextColourAndTintShow) {
  DrawItem item =
      Text("<color=#ff0000>RED</color> <color=#0000ff>BLUE</color>", {0, 0}, {600, 100}, 60);
  item.color = Color::White();
  list.items = {item};
  SDL_Surface* s = Draw();
  Box box = CanvasBox({0, 0}, {600, 100});
  // The limits accept nearly pure red, so the blended pixels at the letter edges are left out and
  // a wrongly tinted word cannot reach the count.
  EXPECT_GT(Count(s, box, [](SDL_Color c) { return c.r > 180 && c.g < 60 && c.b < 60; }), 200);
  EXPECT_GT(Count(s, box, [](SDL_Color c) { return c.b > 180 && c.r < 60 && c.g < 60; }), 200);
  // A plain text takes the item colour.
  list.items = {Text("GREEN", {0, 0}, {600, 100}, 60)};
  list.items[0].color = {0, 1, 0, 1};
  s = Draw();
  EXPECT_GT(Count(s, box, [](SDL_Color c) { return c.g > 180 && c.r < 60 && c.b < 60; }), 200);
}

TEST_F(RenderTest, TextAlignmentPlacesTheBlock) {
  struct Case {
    TextAnchor anchor;
    Box inside;  // where the ink must be, of a 600 x 400 box at the centre
  } cases[] = {
      {TextAnchor::UpperLeft, {60, 440, 260, 540}},
      {TextAnchor::MiddleCenter, {260, 590, 460, 690}},
      {TextAnchor::LowerRight, {460, 740, 660, 840}},
  };
  // The text box covers pixels x 60 to 659 and y 440 to 839, and each inner box is a 200 x 100
  // piece at a corner or in the middle of it. Ink inside must equal all the ink in the frame, so a
  // single stray pixel fails; the minimum of 100 keeps an empty frame from passing.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    DrawItem item = Text("Hi", {0, 0}, {600, 400}, 40);
    item.text.alignment = c.anchor;
    list.items = {item};
    SDL_Surface* s = Draw();
    int all = Count(s, {0, 0, 720, 1280}, Lit);
    EXPECT_GT(all, 100);
    EXPECT_EQ(Count(s, c.inside, Lit), all);
  }
}

TEST_F(RenderTest, EmojiAreInColour) {
  list.items = {Sprite("emoji:🐸", {-150, 0}, {200, 200}),
                Text("🍎 apple", {150, 0}, {300, 100}, 60)};
  // Black letters on a white background have no channel spread, so any colourful pixel in the text
  // box must come from the apple, which has to ignore the text colour.
  list.items[1].color = Color::Black();
  list.clear = {1, 1, 1, 1};
  SDL_Surface* s = Draw();
  EXPECT_GT(Count(s, CanvasBox({-150, 0}, {200, 200}), Colourful), 5000);
  EXPECT_GT(Count(s, CanvasBox({150, 0}, {300, 100}), Colourful), 400);  // not tinted black
  // A tint darkens the sprite as it does any picture.
  list.items = {Sprite("emoji:🐸", {-150, 0}, {200, 200}, {0.2f, 0.2f, 0.2f, 1})};
  list.clear = Color::Black();
  s = Draw();
  // With a tint of 0.2 no channel can exceed 255 * 0.2 = 51, so the spread stays under the limit
  // of 80 for every pixel.
  EXPECT_EQ(Count(s, CanvasBox({-150, 0}, {200, 200}), Colourful), 0);
}

TEST_F(RenderTest, ShapesFillWhereExpected) {
  struct Probe {
    Vec2 offset;  // from the shape's centre, canvas units
    bool filled;
  };
  struct Case {
    const char* sprite;
    std::vector<Probe> probes;
  } cases[] = {
      {"shape:circle", {{{0, 0}, true}, {{95, 0}, true}, {{-96, -96}, false}, {{90, 90}, false}}},
      {"shape:ring",
       {{{0, 0}, false}, {{50, 0}, false}, {{94, 0}, true}, {{0, -94}, true}, {{-96, 96}, false}}},
      {"shape:round",
       {{{0, 0}, true}, {{97, 0}, true}, {{0, 97}, true}, {{-98, -98}, false}, {{80, 80}, true}}},
      {"shape:rect", {{{0, 0}, true}, {{98, 98}, true}, {{-98, -98}, true}, {{103, 0}, false}}},
      {"", {{{98, -98}, true}}},
      {"shape:line", {{{0, 0}, true}, {{-98, 98}, false}}},
  };
  // Each shape is 200 units across, so its edges lie 100 from the centre. For the circle, {95, 0}
  // is inside, while {90, 90} is about 127 away and outside although it lies within the square.
  // The ring is hollow at 50 and filled at 94.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    list.items = {Sprite(c.sprite, {0, 0}, {200, 200}, {1, 0, 0, 1})};
    Draw();
    for (const Probe& p : c.probes) {
      SDL_Color px = At(static_cast<int>(360 + p.offset.x), static_cast<int>(640 - p.offset.y));
      EXPECT_EQ(px.r > 128, p.filled) << "at " << p.offset.x << "," << p.offset.y;
      EXPECT_LT(px.g, 10);  // tinted red
    }
  }
  // Edges are smooth: a circle's rim has in-between values.
  list.items = {Sprite("shape:circle", {0, 0}, {200, 200})};
  SDL_Surface* s = Draw();
  // Values between 20 and 230 leave out both the background and the solid inside. The rim is about
  // 628 pixels long, so 100 is an easy minimum for a smooth edge but out of reach for a hard one.
  EXPECT_GT(
      Count(s, CanvasBox({0, 0}, {210, 210}), [](SDL_Color c) { return c.r > 20 && c.r < 230; }),
      100);
}

TEST_F(RenderTest, RotationAndMirroring) {
  // A horizontal half fill from the left; mirrored in x it shows on the right.
  DrawItem half = Sprite("shape:rect", {0, 0}, {200, 100});
  half.sprite.fill = FillMethod::Horizontal;
  half.sprite.fillAmount = 0.5f;
  list.items = {half};
  Draw();
  // The rectangle spans x 260 to 459, so pixel 310 lies in its left half and 410 in its right
  // half. The two probes must swap when the x scale becomes -1.
  EXPECT_GT(At(360 - 50, 640).r, 200);
  EXPECT_LT(At(360 + 50, 640).r, 50);
  half.toCanvas = Affine::TRS({0, 0}, 0, {-1, 1});
  list.items = {half};
  Draw();
  EXPECT_LT(At(360 - 50, 640).r, 50);
  EXPECT_GT(At(360 + 50, 640).r, 200);
  // A mirrored text reads backwards: its ink moves like the picture.
  DrawItem text = Text("Wide text ............", {0, 0}, {600, 100}, 40);
  // Left alignment puts the ink at one end of the box, which makes the mirroring measurable: it
  // has to leave the window at x 60 to 259 and appear in the matching window at 460 to 659.
  text.text.alignment = TextAnchor::MiddleLeft;
  list.items = {text};
  int leftBefore = Count(Draw(), {60, 590, 260, 690}, Lit);
  text.toCanvas = Affine::TRS({0, 0}, 0, {-1, 1});
  list.items = {text};
  int leftAfter = Count(Draw(), {60, 590, 260, 690}, Lit);
  // Reads the frame drawn on the line above without drawing again, so both counts describe the
  // same picture.
  int rightAfter = Count(target.surface(), {460, 590, 660, 690}, Lit);
  EXPECT_GT(leftBefore, 200);
  EXPECT_LT(leftAfter, leftBefore / 4);
  EXPECT_GT(rightAfter, 200);
  // Turned text by a quarter: the ink stands in a column.
  DrawItem turned = Text("Sideways words here", {0, 0}, {500, 60}, 40);
  turned.toCanvas = Affine::TRS({0, 0}, 90, {1, 1});
  list.items = {turned};
  SDL_Surface* s = Draw();
  EXPECT_GT(Count(s, {330, 400, 390, 880}, Lit), 300);
  // Turned by a quarter, the 500 x 60 box covers x 330 to 390 and y 390 to 890. The second box
  // adds 10 pixels all round and must hold all the ink of the frame.
  EXPECT_EQ(Count(s, {0, 0, 720, 1280}, Lit), Count(s, {320, 380, 400, 900}, Lit));
  // A 400 x 40 bar turned by 90 degrees stands upright.
  list.items = {Sprite("shape:rect", {0, 0}, {400, 40}, Color::White(), 90)};
  Draw();
  // Upright, the bar spans rows 440 to 839 and columns 340 to 379. Row 460 is therefore inside it,
  // while column 540, which the bar would cover unturned, is now empty.
  EXPECT_GT(At(360, 640 - 180).r, 200);
  EXPECT_LT(At(360 + 180, 640).r, 50);
}

TEST_F(RenderTest, FillsCutThePicture) {
  struct Probe {
    Vec2 offset;
    bool filled;
  };
  struct Case {
    FillMethod method;
    float amount;
    // The side the fill starts from, read according to the method. In these cases 0 is the bottom
    // and 2 the top for a radial fill; for the straight fills 0 is the bottom and 1 the top, or 1
    // the right side.
    int origin;
    bool clockwise;
    std::vector<Probe> probes;  // 200 x 200 square at the centre
  } cases[] = {
      // clang-format off
      // Quarter from the bottom, clockwise: the lower-left quadrant only.
      {FillMethod::Radial360, 0.25f, 0, true,
       {{{-50, -50}, true}, {{50, -50}, false}, {{-50, 50}, false}, {{50, 50}, false}}},
      {FillMethod::Radial360, 0.25f, 0, false,
       {{{-50, -50}, false}, {{50, -50}, true}, {{-50, 50}, false}, {{50, 50}, false}}},
      {FillMethod::Radial360, 0.25f, 2, true,
       {{{-50, -50}, false}, {{50, -50}, false}, {{-50, 50}, false}, {{50, 50}, true}}},
      {FillMethod::Radial360, 0.75f, 0, true,
       {{{-50, -50}, true}, {{50, -50}, false}, {{-50, 50}, true}, {{50, 50}, true}}},
      {FillMethod::Radial360, 0, 0, true, {{{-50, -50}, false}, {{50, 50}, false}}},
      {FillMethod::Vertical, 0.3f, 0, true, {{{0, -80}, true}, {{0, -30}, false}}},
      {FillMethod::Vertical, 0.3f, 1, true, {{{0, 80}, true}, {{0, 30}, false}}},
      {FillMethod::Horizontal, 0.3f, 1, true, {{{80, 0}, true}, {{30, 0}, false}}},
      // clang-format on
  };

  // The square reaches 100 units each way. A vertical fill of 0.3 from the bottom covers 60 units,
  // from y = -100 to -40, so -80 is filled and -30 is not. Three quarters clockwise from the
  // bottom leave out just the lower-right quadrant, and an amount of 0 draws nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " " + std::to_string(c.amount) +
                 " origin " + std::to_string(c.origin) + (c.clockwise ? " cw" : " ccw"));
    // A circle goes through the textured path, so both paths are covered.
    for (const char* sprite : {"shape:rect", "shape:round"}) {
      DrawItem item = Sprite(sprite, {0, 0}, {200, 200});
      item.sprite.fill = c.method;
      item.sprite.fillAmount = c.amount;
      item.sprite.fillOrigin = c.origin;
      item.sprite.fillClockwise = c.clockwise;
      list.items = {item};
      Draw();
      for (const Probe& p : c.probes)
        EXPECT_EQ(
            At(static_cast<int>(360 + p.offset.x), static_cast<int>(640 - p.offset.y)).r > 128,
            p.filled)
            << sprite << " at " << p.offset.x << "," << p.offset.y;
    }
  }
}

// Height is the limit here: the scale is 1000 / 1280 = 0.78125, the canvas becomes 720 * 0.78125 =
// 562.5 pixels wide, and each side bar is (1000 - 562.5) / 2 = 218.75. The viewport is in whole
// pixels, hence the tolerance of 1.
TEST(LetterboxTest, SquareTargetGetsBlackBars) {
  Letterbox lb = Letterbox::For(1000, 1000);
  EXPECT_FLOAT_EQ(lb.scale, 1000.0f / 1280);
  SDL_Rect v = lb.Viewport();
  EXPECT_EQ(v.h, 1000);
  EXPECT_NEAR(v.w, 562, 1);
  EXPECT_NEAR(v.x, 219, 1);
  Vec2 topLeft = lb.ToPixels({-360, 640});
  EXPECT_NEAR(topLeft.x, 218.75f, 1e-3);
  EXPECT_NEAR(topLeft.y, 0, 1e-3);

  OffscreenTarget target(1000, 1000);
  DrawList list;
  list.clear = {0, 0, 1, 1};
  list.items.push_back(
      Sprite("shape:rect", {-310, 590}, {100, 100}, {1, 0, 0, 1}));  // top-left corner
  SDL_Surface* s = target.Render(list);
  auto at = [&](int x, int y) { return PixelAt(s, x, y); };
  EXPECT_EQ(at(100, 500).b, 0);    // bar
  EXPECT_EQ(at(900, 500).b, 0);    // bar
  EXPECT_EQ(at(500, 500).b, 255);  // canvas
  // The square covers canvas x -360 to -260, which is about pixel 219 to 297. So 225 is red, 310
  // is past its right edge, and 213 is still in the bar.
  EXPECT_EQ(at(225, 5).r, 255);    // the corner square, scaled
  EXPECT_EQ(at(225 + 85, 5).r, 0);
  EXPECT_EQ(at(213, 5).r, 0);
}

TEST_F(RenderTest, ClipRectHidesOutside) {
  DrawItem item = Sprite("shape:rect", {0, 0}, {400, 400});
  item.clip = true;
  item.clipRect = {-100, -100, 200, 200};  // canvas units, lower-left corner
  list.items = {item};
  Draw();
  EXPECT_GT(At(360, 640).r, 200);
  // Pixel 510 lies inside the 400-unit square, which ends at 560, but outside the clip, which ends
  // at 460. A dark pixel there can come only from the clipping.
  EXPECT_LT(At(360 + 150, 640).r, 50);
  EXPECT_LT(At(360, 640 - 150).r, 50);
}

TEST_F(RenderTest, AlphaBlendsOverWhatIsBelow) {
  list.items = {Sprite("", {0, 0}, {200, 200}, {0, 0, 1, 1}),
                Sprite("shape:round", {0, 0}, {200, 200}, {1, 0, 0, 0.5f}, 30)};
  Draw();
  SDL_Color c = At(360, 640);
  // Half-transparent red over solid blue leaves about half of each channel, 255 * 0.5. The
  // tolerance of 3 allows for rounding of the alpha and for smoothing.
  EXPECT_NEAR(c.r, 128, 3);
  EXPECT_NEAR(c.b, 127, 3);
}

TEST_F(RenderTest, PngSpritesLoadInsideResourcesOnly) {
  auto root = std::filesystem::temp_directory_path() / "qv_render_res";
  std::filesystem::create_directories(root / "UI");
  SurfacePtr png = NewArgbSurface(30, 20);
  SDL_FillRect(png.get(), nullptr, SDL_MapRGBA(png->format, 0, 255, 0, 255));
  ASSERT_EQ(IMG_SavePNG(png.get(), (root / "UI" / "green.png").c_str()), 0);
  // The resource root is shared by the whole process, so the old value is put back at the end. The
  // ASSERT comes before the change, so an early return cannot leave later tests with this folder
  // as root.
  std::string oldRoot = ResourceRoot();
  SetResourceRoot(root.string());

  EXPECT_EQ(NativeSpriteSize("UI/green.png"), Vec2(30, 20));
  list.items = {Sprite("UI/green.png", {0, 0}, {300, 200})};
  Draw();
  EXPECT_EQ(At(360, 640).g, 255);
  EXPECT_EQ(At(360, 640).r, 0);

  std::vector<std::string> errors;
  // The sink holds a reference to the local errors vector, so it must be removed before the test
  // returns.
  int sink = Debug::AddSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  std::string full;
  for (const char* bad : {"../secret.png", "UI/../../x.png", "/etc/passwd", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ResolveResourcePath(bad, full));
  }
  // Two dots inside a name are not a step to the parent folder. No such file is created here, so
  // the call judges the path and not whether the file exists.
  EXPECT_TRUE(ResolveResourcePath("UI/a..b.png", full));
  list.items = {Sprite("../outside.png", {0, 0}, {100, 100}, {1, 0, 0, 1})};
  // Two frames with the same bad path show that the failure is remembered: the error is counted
  // over both and must appear once.
  Draw();
  Draw();
  Debug::RemoveSink(sink);
  int outsideReports = static_cast<int>(std::count_if(errors.begin(), errors.end(), [](auto& e) {
    return e.find("../outside.png") != std::string::npos;
  }));
  EXPECT_EQ(outsideReports, 1);    // once, not every frame
  EXPECT_GT(At(360, 640).r, 200);  // shown as a plain tinted rect
  SetResourceRoot(oldRoot);
}

// Emoji report 128 x 128. Everything else here reports 100 x 100, including an unknown shape and a
// picture that does not exist, so a caller always gets a usable size.
TEST(SpritesTest, NativeSizes) {
  struct Case {
    const char* sprite;
    Vec2 size;
  } cases[] = {{"emoji:🐸", {128, 128}},    {"shape:round", {100, 100}},
               {"shape:ring", {100, 100}}, {"shape:unknown", {100, 100}},
               {"", {100, 100}},           {"missing/nothing.png", {100, 100}}};
  for (const Case& c : cases) EXPECT_EQ(NativeSpriteSize(c.sprite), c.size) << c.sprite;
}

// Source pictures not asked for since a stamp go (a long run through many levels stays small);
// the ones still in use stay, and a dropped one comes back when asked for again.
TEST(SpritesTest, PicturesNotAskedForAreLetGo) {
  SpriteImages images(FontLibrary::Default());
  images.SetNow(1);
  SDL_Surface* frog = images.Emoji("🐸");
  images.Emoji("🍌");
  images.SetNow(5);
  images.Emoji("🍌");
  // At this point the frog was last asked for at 1 and the banana at 5, so a limit of 3 drops the
  // frog alone. Later the frog is asked for at 6 and a limit of 6 drops the banana: a picture
  // whose stamp equals the limit stays.
  images.DropUnusedBefore(3);
  EXPECT_EQ(images.size(), 1u);
  images.SetNow(6);
  SDL_Surface* again = images.Emoji("🐸");
  EXPECT_EQ(images.size(), 2u);
  // The first pointer is compared with null and nothing more, because its picture was dropped
  // above. Comparing the two for null also lets the test pass on a machine where no emoji can be
  // drawn.
  EXPECT_EQ(again != nullptr, frog != nullptr);
  images.DropUnusedBefore(6);
  EXPECT_EQ(images.size(), 1u) << "the banana was last asked for at 5";
}

TEST_F(RenderTest, SecondFrameReusesEveryPicture) {
  list.items = {Sprite("emoji:🐸", {0, 300}, {100, 100}),
                Sprite("shape:circle", {0, 0}, {100, 100}, {}, 30),
                Text("Cached text", {0, -300}, {400, 100})};
  Draw();
  // The counters describe the last frame alone, so the value is copied before the next Draw
  // replaces it.
  const int made = target.renderer()->stats().texturesMade;
  EXPECT_GE(made, 3);  // a turned picture may add its turned copy
  Draw();
  EXPECT_EQ(target.renderer()->stats().texturesMade, 0);
  EXPECT_GE(target.renderer()->stats().texturesReused, 3);
  // A colour change of plain text needs no new picture; new words do.
  list.items[2].color = {1, 0, 0, 1};
  Draw();
  EXPECT_EQ(target.renderer()->stats().texturesMade, 0);
  list.items[2].text.text = "Other text";
  Draw();
  // Exactly one, because the frog and the circle are still cached and just the changed words need
  // a new picture.
  EXPECT_EQ(target.renderer()->stats().texturesMade, 1);
}

// A picture that turns every frame is drawn in place, with no new copy a frame; once it holds
// still it gets its turned copy again.
TEST_F(RenderTest, TurningPictureMakesNoCopyEachFrame) {
  auto frame = [&](float angle) {
    list.items = {Sprite("shape:circle", {0, 0}, {300, 300}, Color::White(), angle)};
    Draw();
    const auto& st = target.renderer()->stats();
    // The pair is the number of pictures made in this frame and the number blended straight into
    // the target without a turned copy. A steady picture ends at 0 and 0: it comes from the cache
    // and needs neither.
    return std::pair{st.texturesMade, st.blendedDirect};
  };
  EXPECT_EQ(frame(10).first, 2);  // the picture and its turned copy
  for (float angle : {11.0f, 12.5f, 14.0f}) EXPECT_EQ(frame(angle), std::pair(0, 1)) << angle;
  EXPECT_EQ(frame(15), std::pair(0, 1));
  EXPECT_EQ(frame(15), std::pair(1, 0)) << "the same way twice: a copy";
  EXPECT_EQ(frame(15), std::pair(0, 0));
  EXPECT_EQ(frame(16.5f), std::pair(0, 1)) << "a new way: in place on its first frame";
}

// Pixels with every alpha, runs of equal pixels (as in shapes) and lone ones (as in glyphs).
SurfacePtr Noise(int w, int h, uint32_t seed) {
  SurfacePtr s = NewArgbSurface(w, h);
  for (int y = 0; y < h; ++y) {
    // Rows are found through the pitch, which is in bytes and may be larger than the width times
    // four.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      // The unsigned overflow wraps by definition, so the same seed gives the same picture on
      // every run and machine. The blending test depends on this for two identical backgrounds.
      seed = seed * 1664525u + 1013904223u;
      // Columns whose remainder by 7 is 0, 1 or 2 repeat their left neighbour, so 7, 8 and 9 equal
      // 6 and form a run of four. The others get new noise, with the column number mixed into the
      // top byte, which is the alpha in this format.
      row[x] = x % 7 < 3 && x > 0 ? row[x - 1] : seed ^ (static_cast<uint32_t>(x) << 24);
    }
  }
  return s;
}

TEST(PixelsTest, BlendModulatedMatchesSdlBitForBit) {
  // The tints include the special cases a fast path might treat separately: fully transparent,
  // alpha alone, colour alone, and values one step away from no change at all.
  const SDL_Color mods[] = {{0, 0, 0, 38},        {255, 255, 255, 128}, {10, 200, 30, 255},
                            {255, 255, 255, 1},   {255, 255, 255, 254}, {255, 0, 255, 200},
                            {254, 255, 255, 255}, {0, 0, 0, 0}};
  SurfacePtr src = Noise(256, 9, 7);
  for (SDL_Color m : mods) {
    SurfacePtr want = Noise(300, 20, 99), got = Noise(300, 20, 99);
    SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(src.get(), m.r, m.g, m.b);
    SDL_SetSurfaceAlphaMod(src.get(), m.a);
    // SDL takes just the position from the target rectangle and ignores its width and height, so
    // zeros are fine there.
    SDL_Rect from{3, 1, 250, 7}, to{17, 5, 0, 0};
    SDL_BlitSurface(src.get(), &from, want.get(), &to);
    BlendModulated(src.get(), 3, 1, 250, 7, got.get(), 17, 5, m);
    // Counts rows that differ, over the whole surface and not just the blended part, so a write
    // outside the rectangle is caught too. Comparing 300 * 4 bytes leaves out any padding at the
    // end of a row.
    int wrong = 0;
    for (int y = 0; y < 20; ++y)
      wrong += memcmp(static_cast<uint8_t*>(want->pixels) + y * want->pitch,
                      static_cast<uint8_t*>(got->pixels) + y * got->pitch, 300 * 4) != 0;
    EXPECT_EQ(wrong, 0) << "mod " << int(m.r) << "," << int(m.g) << "," << int(m.b) << ","
                        << int(m.a);
  }
}

// A software target drawn through SDL alone and one that blends tinted pictures itself must
// give the same frame: tinted shapes, text and emoji at whole and half pixels, clipped and
// partly off the edge, over a busy background; translucent rects; turned, mirrored and radially
// cut ones drawn without their upright copy too.
TEST_F(RenderTest, DirectBlendingKeepsEveryPixel) {
  // Takes the item by value and returns the changed copy, so it can wrap a Sprite call inside the
  // list.
  auto clipped = [](DrawItem item, Rect r) {
    item.clip = true;
    item.clipRect = r;
    return item;
  };
  list.clear = {0.2f, 0.3f, 0.4f, 1};
  list.items = {Sprite("emoji:🐸", {0, 0}, {700, 700}),
                Sprite("shape:round", {10, 20}, {625, 600}, {0, 0, 0, 0.15f}),
                Sprite("shape:round", {0, 0}, {600, 580}),
                Sprite("shape:circle", {-100.5f, 200}, {151, 150}, {1, 0.5f, 0.2f, 0.7f}),
                Sprite("shape:circle", {340, -600}, {120, 120}, {0, 1, 0, 1}),
                Sprite("emoji:🍌", {100, -200}, {128, 128}, {1, 1, 1, 0.5f}),
                clipped(Sprite("shape:round", {0, -400}, {300, 200}, {0.3f, 0.1f, 0.9f, 0.6f}),
                        {-100, -450, 200, 80}),
                Text("Tinted words", {0, 400}, {500, 120}),
                Text("Half a pixel", {0.5f, -100}, {401, 100}),
                Sprite("shape:rect", {10.3f, -50.7f}, {700, 300.6f}, {0, 0, 0, 0.4f}),
                Sprite("shape:rect", {-400.4f, 300.2f}, {300.5f, 77.3f}, {1, 0.2f, 0.1f, 0.55f}),
                clipped(Sprite("shape:rect", {100, 100}, {400, 400}, {0.3f, 1, 0.6f, 0.02f}),
                        {50.5f, 20, 100, 200.5f})};
  // Items 7 and 8 are the two texts, whose helper takes no colour. Inserting an item before them
  // shifts these numbers.
  list.items[7].color = {0.9f, 0.1f, 0.1f, 1};
  list.items[8].color = {0, 0, 0, 0.5f};
  // The turned ones turn a little more each frame: the second frame draws them in place.
  const size_t upright = list.items.size();
  auto turning = [&](float by) {
    DrawItem wedge = Sprite("shape:circle", {-200, 500}, {180, 180}, {0.1f, 0.6f, 1, 0.9f}, 10);
    wedge.sprite.fill = FillMethod::Radial360;
    wedge.sprite.fillAmount = 0.62f - by / 100;
    DrawItem sideways = Text("Turned words", {150, 150}, {400, 80});
    sideways.toCanvas = Affine::TRS({150, 150}, 33 + by, {1.3f, 0.8f});
    sideways.color = {0.2f, 1, 0.4f, 0.8f};
    // Cuts the list back to the upright items before adding the turned ones, so a second call
    // replaces them instead of drawing them twice.
    list.items.resize(upright);
    list.items.insert(
        list.items.end(),
        {Sprite("emoji:🐸", {-150, -420}, {230, 230}, Color::White(), 27 + by),
         Sprite("emoji:🍌", {330, 0}, {200, 160}, Color::White(), -61.5f - by, {-1.2f, 0.9f}),
         Sprite("shape:round", {120.5f, -560}, {300, 150}, {0.8f, 0.3f, 0.3f, 0.6f}, 200 + by),
         clipped(Sprite("shape:circle", {-250, 0}, {240, 240}, Color::White(), 45 + by),
                 {-300, -60, 120, 90}),
         wedge, sideways});
  };
  turning(0);
  // The first frame may make turned copies. By the second each angle has moved by 1.5 degrees and
  // the wedge has shrunk from 0.62 to 0.605, so no copy matches and these items are blended in
  // place.
  Draw();
  turning(1.5f);
  Draw();
  // Proves that the direct path really ran. Without this, the comparison below could pass because
  // both frames were drawn by SDL.
  EXPECT_GE(target.renderer()->stats().blendedDirect, 13);

  SurfacePtr plain(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(plain.get());
  {
    // The inner scope makes this renderer go before the SDL renderer it draws with is destroyed,
    // since it may still hold textures that belong to it.
    Renderer viaSdl(sdl, fonts);
    viaSdl.Draw(list);
    // SDL may queue drawing commands, so the pixels are certain to be in the surface only after
    // the flush.
    SDL_RenderFlush(sdl);
    EXPECT_EQ(viaSdl.stats().blendedDirect, 0);
  }
  SDL_DestroyRenderer(sdl);
  SDL_Surface* fast = target.surface();
  int wrongRows = 0;
  for (int y = 0; y < 1280; ++y)
    wrongRows += memcmp(static_cast<uint8_t*>(plain->pixels) + y * plain->pitch,
                        static_cast<uint8_t*>(fast->pixels) + y * fast->pitch, 720 * 4) != 0;
  EXPECT_EQ(wrongRows, 0);
}

// A saved picture reads back the same to the bit, alpha included, whatever its format.
TEST(OffscreenTest, PngKeepsEveryPixel) {
  const std::string path = std::string(QV_BINARY_DIR) + "/render_noise.png";
  SurfacePtr noise = Noise(37, 5, 3);
  // The same picture with red and blue stored in the other order. Both rounds compare with the
  // original noise, so a save that ignored the format would swap the two channels and fail.
  SurfacePtr abgr(SDL_ConvertSurfaceFormat(noise.get(), SDL_PIXELFORMAT_ABGR8888, 0));
  for (SDL_Surface* picture : {noise.get(), abgr.get()}) {
    ASSERT_TRUE(SavePNG(picture, path));
    SurfacePtr back(IMG_Load(path.c_str()));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->w, 37);
    ASSERT_EQ(back->h, 5);
    int wrong = 0;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 37; ++x) {
        SDL_Color a = PixelAt(noise.get(), x, y), b = PixelAt(back.get(), x, y);
        wrong += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
      }
    EXPECT_EQ(wrong, 0);
  }
  // A folder that does not exist must give false, so that callers can report the failure.
  EXPECT_FALSE(SavePNG(noise.get(), "/no/such/folder/x.png"));
}

TEST(OffscreenTest, RenderToPngWritesTheFrame) {
  DrawList list;
  list.clear = {1, 0, 0, 1};
  std::string path = std::string(QV_BINARY_DIR) + "/render_red.png";
  // 90 x 160 has the same shape as the canvas, an eighth of 720 x 1280, so there are no bars and
  // the clear colour fills the whole picture.
  ASSERT_TRUE(RenderToPNG(list, 90, 160, path));
  SurfacePtr back(IMG_Load(path.c_str()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 90);
  EXPECT_EQ(PixelAt(back.get(), 45, 80).r, 255);
  EXPECT_FALSE(SavePNG(nullptr, path));
  // A target with no width must say it is not ok rather than crash, so callers should ask before
  // drawing to a size they did not choose.
  EXPECT_FALSE(OffscreenTarget(0, 10).ok());
}

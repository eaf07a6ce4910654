// `quorvel sheet`: many levels side by side in one picture, to look a range of them over at once.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/Commands.h"
#include "app/LevelStart.h"
#include "app/shot/LevelShot.h"
#include "app/shot/Screenshot.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Offscreen.h"
#include "engine/render/TextLayout.h"

namespace app {

namespace {

// A quarter of the design size keeps a sheet of 40 levels under 2000 pixels a side.
constexpr int kCellW = 180, kCellH = 320, kLabelH = 40, kGap = 12;
constexpr int kDefaultColumns = 8;
constexpr int kMaxColumns = 64;

// Writes opaque pixels straight over the rectangle with no blending, so the background has to be
// filled before any cell and a failed cell's red before its labels.
void Fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Rect rect{x, y, w, h};
  SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, 255));
}

// Text centred in the box (x, y, w, h) of the sheet; sizes are pixels.
void Label(SDL_Surface* sheet, eng::TextShaper& shaper, const std::string& text, int x, int y,
           int w, int h, float size, bool bold) {
  // The text is laid out in a w x h box at scale 1. The raster's own x and y are then added to the
  // box's corner to place it, truncated to whole pixels.
  eng::TextDraw draw;
  draw.text = text;
  draw.fontSize = size;
  draw.bold = bold;
  draw.richText = false;
  draw.alignment = eng::TextAnchor::MiddleCenter;
  eng::RasterText raster =
      shaper.Rasterize(shaper.Layout(draw, {float(w), float(h)}, 1), eng::Color::White());
  // When rasterizing gives no surface, the label is left out and the sheet stays as it was.
  if (raster.surface)
    eng::CompositeOver(sheet, raster.surface.get(), x + int(raster.x), y + int(raster.y));
}

}  // namespace

// Returns 2 for a bad command line, 1 when the language is refused or the work fails, and 0 only
// when every level was drawn and the file written. All arguments and the sheet's size are checked
// before the stage is built, so a mistyped option costs no drawing.
int RunSheetCommand(const std::vector<std::string>& args) {
  static const char* kUsage =
      "usage: quorvel sheet --levels LIST --out FILE.png [--language NAME] [--columns C]\n"
      "       (LIST: numbers and ranges, e.g. 1-15 or 3,7,9-12)\n";
  std::vector<int> levels;
  std::string out, language = "English", error;
  // Zero stands for "not given"; the parser below accepts nothing under 1, so the two can't be
  // confused.
  int columns = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Checking here that a value follows lets each branch below read args[++i] without a bounds
    // check of its own.
    if ((a == "--levels" || a == "--out" || a == "--language" || a == "--columns") &&
        i + 1 >= args.size()) {
      std::fprintf(stderr, "quorvel sheet: %s needs %s\n%s", a.c_str(),
                   a == "--levels"     ? "a level list"
                   : a == "--out"      ? "a file name"
                   : a == "--language" ? "a language name"
                                       : "a number of columns",
                   kUsage);
      return 2;
    }
    if (a == "--levels") {
      if (!ParseLevelList(args[++i], levels, &error)) {
        std::fprintf(stderr, "quorvel sheet: --levels: %s\n", error.c_str());
        return 2;
      }
    } else if (a == "--out") {
      out = args[++i];
    } else if (a == "--language") {
      language = args[++i];
    } else if (a == "--columns") {
      const std::string& v = args[++i];
      char* end = nullptr;
      long c = std::strtol(v.c_str(), &end, 10);
      // An empty string also leaves *end at zero, so it needs its own test. "8x" stops at the x
      // and is refused, and a number too big for long is clamped by strtol and fails the upper
      // limit.
      if (v.empty() || *end || c < 1 || c > kMaxColumns) {
        std::fprintf(stderr,
                     "quorvel sheet: --columns '%s': expected a whole number from 1 to %d\n",
                     v.c_str(), kMaxColumns);
        return 2;
      }
      columns = int(c);
    } else {
      std::fprintf(stderr,
                   "quorvel sheet: unknown %s '%s'; accepted: --levels LIST, --out FILE.png, "
                   "--language NAME, --columns C\n",
                   a.rfind("--", 0) == 0 ? "option" : "argument", a.c_str());
      return 2;
    }
  }
  if (levels.empty() || out.empty()) {
    std::fprintf(stderr, "quorvel sheet: %s\n%s",
                 levels.empty() ? "no --levels LIST given" : "no --out FILE.png given", kUsage);
    return 2;
  }
  if (!CheckPngName("--out", out, &error)) {
    std::fprintf(stderr, "quorvel sheet: %s\n", error.c_str());
    return 2;
  }
  if (!CheckLanguageName(language, &error)) {
    std::fprintf(stderr, "quorvel sheet: %s\n", error.c_str());
    return 1;
  }
  if (!columns) columns = kDefaultColumns;
  // Few levels narrow the sheet: 3 levels give 3 columns, not 8 with blanks. The list is known not
  // to be empty here, so columns is at least 1 and the divisions below are valid.
  columns = std::min<int>(columns, int(levels.size()));
  // Rounds up so that a part-filled last row counts: 10 levels in 8 columns give (10 + 7) / 8 = 2
  // rows.
  const int rows = int((levels.size() + size_t(columns) - 1) / size_t(columns));
  const int pitchX = kCellW + kGap, pitchY = kCellH + kLabelH + kGap;
  // Each pitch includes the gap after its cell, and the leading kGap adds the left and top
  // margins. 40 levels in 8 columns make 12 + 8 * 192 = 1548 by 12 + 5 * 372 = 1872 pixels.
  const int sheetW = kGap + columns * pitchX, sheetH = kGap + rows * pitchY;
  // Even 64 columns are only 12300 pixels wide, so it is the height that reaches this limit: 44
  // rows make 16380 pixels and a 45th goes over.
  if (sheetW > 16384 || sheetH > 16384) {
    std::fprintf(stderr,
                 "quorvel sheet: %zu levels in %d columns make a %dx%d picture; use more columns "
                 "or fewer levels\n",
                 levels.size(), columns, sheetW, sheetH);
    return 2;
  }

  // One stage serves the whole sheet: each level is shown in the same world, and must be drawn
  // before the next Show().
  LevelStage stage(language);
  if (!stage.ok()) {
    std::fprintf(stderr, "quorvel sheet: %s\n", stage.error().c_str());
    return 1;
  }
  eng::SurfacePtr sheet = eng::NewArgbSurface(sheetW, sheetH);
  if (!sheet) {
    std::fprintf(stderr, "quorvel sheet: no memory for a %dx%d picture\n", sheetW, sheetH);
    return 1;
  }
  Fill(sheet.get(), 0, 0, sheetW, sheetH, 0x1E, 0x22, 0x30);
  eng::TextShaper shaper(eng::FontLibrary::Default());
  std::vector<int> failed;
  for (size_t i = 0; i < levels.size(); ++i) {
    const int level = levels[i];
    // Cells fill row by row in list order. With 8 columns, i = 9 is column 1 of row 1, at x = 12 +
    // 192 = 204 and y = 12 + 372 = 384.
    const int x = kGap + int(i % size_t(columns)) * pitchX;
    const int y = kGap + int(i / size_t(columns)) * pitchY;
    eng::SurfacePtr picture;
    // Drawn at the full design size and then averaged down by 4 on each side, so the layout is the
    // one seen at 720 x 1280.
    if (stage.Show(level, &error)) picture = DrawWorld(stage.world(), 720, 1280, &error);
    eng::SurfacePtr thumb =
        picture ? eng::ResampleArea(picture.get(), kCellW, kCellH) : eng::SurfacePtr();
    if (thumb) {
      eng::CompositeOver(sheet.get(), thumb.get(), x, y);
    } else {
      // A level that fails doesn't stop the run: its cell turns red, its number is kept for the
      // closing message, and the loop goes on.
      failed.push_back(level);
      std::fprintf(stderr, "quorvel sheet: %s\n", error.c_str());
      Fill(sheet.get(), x, y, kCellW, kCellH, 0xB3, 0x26, 0x1E);
      // The two boxes meet without overlapping: the number takes rows 90 to 180 of the 320-pixel
      // cell and the reason rows 180 to 220.
      Label(sheet.get(), shaper, std::to_string(level), x, y + kCellH / 2 - 70, kCellW, 90, 64,
            true);
      Label(sheet.get(), shaper,
            CheckInCatalogue(stage.world(), level, nullptr) ? "does not build"
                                                            : "not in the catalogue",
            x, y + kCellH / 2 + 20, kCellW, 40, 18, false);
    }
    // Drawn for failed cells too, in the strip below the picture that pitchY sets aside.
    Label(sheet.get(), shaper, std::to_string(level), x, y + kCellH, kCellW, kLabelH, 26, true);
  }
  // The sheet is saved even when some levels failed, so an exit code of 1 can still come with a
  // complete PNG showing red cells.
  if (!eng::SavePNG(sheet.get(), out)) {
    std::fprintf(stderr, "quorvel sheet: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s: %zu level(s) of %s in %d column(s), %dx%d (%s)\n", out.c_str(), levels.size(),
              FormatLevelList(levels).c_str(), columns, sheetW, sheetH, language.c_str());
  if (!failed.empty()) {
    std::fprintf(stderr, "quorvel sheet: level(s) %s could not be drawn (red cells)\n",
                 FormatLevelList(failed).c_str());
    return 1;
  }
  return 0;
}

namespace {
// The constructor of this namespace-scope object hands over the name, usage text, summary and
// handler; nothing else in this code calls RunSheetCommand.
CommandRegistrar sheetCommand({"sheet",
                               "sheet --levels LIST --out FILE.png [--language L]\n"
                               "      [--columns C]",
                               "draw levels (1-15, 3,7,9-12) side by side into one PNG",
                               RunSheetCommand});
}  // namespace

}  // namespace app

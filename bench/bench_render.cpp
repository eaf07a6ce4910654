/*
 * Times the drawing of one synthetic 720 x 1280 frame, and text layout by itself. The two frame
 * benchmarks draw the same list, one with the caches kept and one with them emptied before each
 * draw, so the gap between them is the price of filling the caches again. Both draw once before
 * the timed loop, which keeps first-use costs out of the figures. The layout benchmark needs no
 * target and calls a shaper directly.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/Offscreen.h"
#include "engine/render/TextLayout.h"

using namespace eng;

namespace {

// A busy level screen: a background, 40 shapes (some turned, some filled), 20 emoji and
// 20 texts in several scripts.
DrawList BusyFrame() {
  DrawList list;
  list.clear = {0.95f, 0.93f, 0.88f, 1};
  auto sprite = [&](const std::string& name, Vec2 pos, Vec2 size, float rot, Color c) {
    DrawItem item;
    item.toCanvas = Affine::TRS(pos, rot, {1, 1});
    item.size = size;
    item.color = c;
    item.sprite.sprite = name;
    list.items.push_back(item);
    // The pointer holds only until the next push_back, which may move the items, so a caller must
    // finish with it before adding another.
    return &list.items.back();
  };
  sprite("", {0, 0}, {720, 1280}, 0, {0.2f, 0.3f, 0.5f, 1});
  const char* shapes[] = {"shape:rect", "shape:round", "shape:circle", "shape:ring", "shape:line"};
  for (int i = 0; i < 40; ++i) {
    // The different moduli vary shape, place, height, turn and colour separately. For i = 13: a
    // ring in column 5, row 1, at (125, -440), 70 x 70, rotation 15.
    DrawItem* item = sprite(shapes[i % 5], {-300.0f + (i % 8) * 85, -560.0f + (i / 8) * 120},
                            {70, 50.0f + (i % 3) * 20}, (i % 4) * 15.0f,
                            {0.3f + (i % 5) * 0.1f, 0.5f, 0.9f - (i % 7) * 0.1f, 1});
    // Seven shapes (0, 6, ... 36) get the fill; as 6 and 5 share no factor, each of the five kinds
    // is filled at least once.
    if (i % 6 == 0) {
      item->sprite.fill = FillMethod::Radial360;
      item->sprite.fillAmount = 0.7f;
    }
  }
  const char* emoji[] = {"🐸", "🍎", "⭐", "🐱", "🚀", "🎈", "🔑", "🌙", "🍕", "👻"};
  for (int i = 0; i < 20; ++i)
    sprite(std::string("emoji:") + emoji[i % 10], {-300.0f + (i % 5) * 150, 100.0f + (i / 5) * 90},
           {80, 80}, i % 3 == 0 ? 10.0f : 0.0f, Color::White());
  const char* texts[] = {"Level 12",   "Tap the biggest animal!", "Xin chào thế giới",
                         "สวัสดีชาวโลก", "مرحبا بالعالم",           "こんにちは世界",
                         "안녕하세요", "Hint: look again 🔍",      "<color=#ff0000>3</color> hints",
                         "Привет, мир"};
  // Each text comes twice, at two font sizes: text 0 is 28 as item 0 and 36 as item 10. Best fit
  // falls on texts 0 and 5 only.
  for (int i = 0; i < 20; ++i) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.toCanvas = Affine::TRS({0, 480.0f - i * 22}, 0, {1, 1});
    item.size = {600, 60};
    item.color = Color::White();
    item.text.text = texts[i % 10];
    item.text.fontSize = 28.0f + (i % 4) * 4;
    item.text.bestFit = i % 5 == 0;
    list.items.push_back(item);
  }
  return list;
}

void BM_DrawFrameCached(benchmark::State& state) {
  OffscreenTarget target(720, 1280);
  DrawList list = BusyFrame();
  target.Render(list);  // warm the caches
  for (auto _ : state) benchmark::DoNotOptimize(target.Render(list));
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_DrawFrameCached)->Unit(benchmark::kMillisecond);

void BM_DrawFrameUncached(benchmark::State& state) {
  OffscreenTarget target(720, 1280);
  DrawList list = BusyFrame();
  target.Render(list);  // fonts opened and emoji strikes loaded once, as in a running game
  for (auto _ : state) {
    // Inside the timed loop, so the clearing itself counts towards the figure.
    target.renderer()->ClearCaches();
    benchmark::DoNotOptimize(target.Render(list));
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_DrawFrameUncached)->Unit(benchmark::kMillisecond);

void BM_LayoutParagraph(benchmark::State& state) {
  TextShaper shaper(FontLibrary::Default());
  TextDraw t;
  t.text = "The quick brown fox jumps over the lazy dog. สวัสดีชาวโลก مرحبا بالعالم こんにちは世界";
  t.fontSize = 32;
  // The argument picks the variant: 0 lays out at the fixed font size, 1 with best fit on.
  t.bestFit = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(shaper.Layout(t, {500, 300}, 1));
}
BENCHMARK(BM_LayoutParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

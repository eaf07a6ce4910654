// One frame of UI work over a 300-object screen: pointer events for two moving fingers, the
// draw list, and a whole world step with both.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

using namespace eng;

namespace {

// A level-select-like screen: a masked scroll view with a grid of 96 buttons (image + label),
// a HUD row and a few popups' worth of panels; 300 objects in all.
struct Screen300 {
  World w;
  // The level buttons' listeners capture this object's address to count here, so a screen must
  // stay where it was built and not be copied or moved.
  int clicks = 0;
  Screen300() {
    Camera::CreateMain(w);
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = w.CreateObject("View", canvas);
    view->transform().SetSizeDelta({700, 1000});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    GameObject* content = w.CreateObject("Content", view);
    content->transform().SetSizeDelta({700, 2400});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    // Four columns take 4 * 150 + 3 * 20 = 660 of the content's 700 units of width.
    grid->cellSize = {150, 150};
    grid->spacing = {20, 20};
    grid->constraint = GridLayoutGroup::FixedColumnCount;
    grid->constraintCount = 4;
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = content;
    sr->horizontal = false;
    // Kept by hand beside each CreateObject, so that the last loop can top the screen up to
    // exactly 300; an object added above must be counted here too.
    int made = 4;  // camera, canvas, view, content
    for (int i = 0; i < 96; ++i, made += 2) {
      GameObject* cell = w.CreateObject("Level" + std::to_string(i), content);
      cell->AddComponent<Image>()->sprite = "shape:round";
      cell->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
      GameObject* label = w.CreateObject("Label", cell);
      label->AddComponent<Text>()->text = std::to_string(i + 1);
    }
    GameObject* hud = w.CreateObject("Hud", canvas);
    hud->transform().SetLocalPosition(Vec2{0, 580});
    hud->AddComponent<CanvasGroup>()->alpha = 0.9f;
    ++made;
    for (int i = 0; i < 10; ++i, ++made) {
      GameObject* b = w.CreateObject("HudButton" + std::to_string(i), hud);
      // A pitch of 60 with buttons 50 wide leaves gaps of 10, from x = -300 to x = 240.
      b->transform().SetLocalPosition(Vec2{-300.f + 60.f * static_cast<float>(i), 0});
      b->transform().SetSizeDelta({50, 50});
      b->AddComponent<Image>()->sprite = "emoji:💡";
      b->AddComponent<Button>();
    }
    // The count is 207 on entry (4 + 192 + 1 + 10). Nine panels with nine items each bring it to
    // 297, and a tenth with two items ends it at 300, which is why the inner loop tests the total
    // as well.
    while (made < 300) {
      GameObject* panel = w.CreateObject("Panel", canvas);
      panel->transform().SetSizeDelta({600, 400});
      // The count grows by ten per full panel, so the angles run 4, 0, 3, 6, 2 and so on, and most
      // panels are turned.
      panel->transform().SetLocalRotationZ(static_cast<float>(made % 7));
      panel->AddComponent<Image>()->color = Color{1, 1, 1, 0.5f};
      ++made;
      for (int k = 0; k < 9 && made < 300; ++k, ++made) {
        GameObject* item = w.CreateObject("Item", panel);
        item->transform().SetLocalPosition(Vec2{-200.f + 50.f * static_cast<float>(k), 0});
        item->AddComponent<Image>()->sprite = "emoji:🐸";
      }
    }
    // Both fingers go down here and are never lifted, so the benchmarks move fingers that are
    // already pressed. The step that follows also keeps the screen's first frame out of the
    // timings.
    w.Get<Input>().feed().PointerDown(0, {200, 500});
    w.Get<Input>().feed().PointerDown(1, {500, 800});
    w.Step(1 / 60.f);
  }
  // Finger 0 moves along y from 500 to 539 and finger 1 along x from 500 down to 461, one unit a
  // frame; every 40th frame both jump back to their starting points.
  void MoveFingers(int frame) {
    float d = static_cast<float>(frame % 40);
    w.Get<Input>().feed().PointerMove(0, {200, 500 + d});
    w.Get<Input>().feed().PointerMove(1, {500 - d, 800});
  }
};

// Feeds the moves, begins the input frame and processes the events, in that order and without a
// world step, so the cost of the rest of the frame stays out.
void BM_EventSystemTwoFingers(benchmark::State& state) {
  Screen300 s;
  Input& in = s.w.Get<Input>();
  EventSystem& es = s.w.Get<EventSystem>();
  int frame = 0;
  for (auto _ : state) {
    s.MoveFingers(frame++);
    in.BeginFrame();
    es.Process();
  }
}
BENCHMARK(BM_EventSystemTwoFingers);

// Rebuilds the list from a world that is not stepped in between, so each round has the same screen
// to walk. The list object is shared by all rounds.
void BM_BuildDrawList(benchmark::State& state) {
  Screen300 s;
  DrawList dl;
  for (auto _ : state) {
    BuildDrawList(s.w, dl);
    benchmark::DoNotOptimize(dl.items.data());
  }
  state.counters["items"] = static_cast<double>(dl.items.size());
}
BENCHMARK(BM_BuildDrawList);

// The moves are fed before the step so that it can act on them, and the list is built after it to
// show the result. Nothing is rasterized here.
void BM_WorldFrameWithUi(benchmark::State& state) {
  Screen300 s;
  DrawList dl;
  int frame = 0;
  for (auto _ : state) {
    s.MoveFingers(frame++);
    s.w.Step(1 / 60.f);
    BuildDrawList(s.w, dl);
  }
}
BENCHMARK(BM_WorldFrameWithUi);

}  // namespace

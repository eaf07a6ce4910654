// The front ends' frame: a template's canvases flattened and drawn at 720 x 1280 with the
// software renderer, and the whole `quorvel shot` path from template to PNG.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/shot/Screenshot.h"
#include "engine/core/Log.h"
#include "engine/render/Offscreen.h"
#include "engine/scene/World.h"
#include "engine/ui/UiDrawList.h"

namespace {

std::string TempPng() {
  return (std::filesystem::temp_directory_path() / "qv_bench_frontend.png").string();
}

// The shot path once, as `quorvel shot` runs it: fresh world, template, one frame, a new
// software target (so every picture and text is made again), PNG out. Fonts stay open
// process-wide, so the first iteration alone also pays for opening them.
void BM_ShotFirstFrame(benchmark::State& state) {
  eng::Debug::SetQuiet(true);
  const std::string out = TempPng();
  for (auto _ : state) {
    std::string error;
    app::ShotScene scene = app::BuildShotScene("Samples/Sample", {}, &error);
    if (!scene.world || !app::Screenshot(*scene.world, out, 720, 1280, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::remove(out.c_str());
}
BENCHMARK(BM_ShotFirstFrame)
    ->Name("BM_ShotFirstFrame/cold")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShotFirstFrame)->Name("BM_ShotFirstFrame/warmFonts")->Unit(benchmark::kMillisecond);

// A frame of a running window: the draw list built from the world and drawn with the
// renderer's caches warm, as every frame after the first.
void BM_SampleFrame(benchmark::State& state) {
  eng::Debug::SetQuiet(true);
  std::string error;
  app::ShotScene scene = app::BuildShotScene("Samples/Sample", {}, &error);
  if (!scene.world) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::OffscreenTarget target(720, 1280);
  eng::DrawList list;
  eng::BuildDrawList(*scene.world, list);
  target.Render(list);  // fills the caches
  const bool rebuild = state.range(0) != 0;
  for (auto _ : state) {
    if (rebuild) eng::BuildDrawList(*scene.world, list);
    benchmark::DoNotOptimize(target.Render(list));
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_SampleFrame)->ArgName("buildList")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Only flattening the canvases (UI frame collection and draw items).
void BM_SampleBuildDrawList(benchmark::State& state) {
  eng::Debug::SetQuiet(true);
  std::string error;
  app::ShotScene scene = app::BuildShotScene("Samples/Sample", {}, &error);
  if (!scene.world) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::DrawList list;
  for (auto _ : state) {
    eng::BuildDrawList(*scene.world, list);
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_SampleBuildDrawList)->Unit(benchmark::kMicrosecond);

// Encoding the finished 720 x 1280 picture, the part of a shot no window pays.
void BM_SavePng(benchmark::State& state) {
  eng::Debug::SetQuiet(true);
  std::string error;
  app::ShotScene scene = app::BuildShotScene("Samples/Sample", {}, &error);
  if (!scene.world) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::OffscreenTarget target(720, 1280);
  eng::DrawList list;
  eng::BuildDrawList(*scene.world, list);
  SDL_Surface* s = target.Render(list);
  const std::string out = TempPng();
  for (auto _ : state) benchmark::DoNotOptimize(eng::SavePNG(s, out));
  std::remove(out.c_str());
}
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond);

}  // namespace

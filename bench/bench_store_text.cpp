// Preference-store writes and localized-text look-ups.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
constexpr int kCount = 10000;

fs::path ScratchFolder(const char* name) {
  fs::path p = fs::temp_directory_path() /
               (std::string("qv_bench_") + name + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

std::vector<std::string> Keys(const char* prefix) {
  std::vector<std::string> keys;
  keys.reserve(kCount);
  for (int i = 0; i < kCount; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}
}  // namespace

// 10,000 SetInt calls on distinct keys into a fresh database, each its own committed write.
static void BM_Store_SetInt_10k(benchmark::State& state) {
  fs::path dir = ScratchFolder("store");
  const auto keys = Keys("LEVEL_PASSED_");
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string file = (dir / ("prefs" + std::to_string(round++) + ".db")).string();
    auto store = std::make_unique<PreferenceStore>(file);
    state.ResumeTiming();
    for (int i = 0; i < kCount; ++i) store->SetInt(keys[static_cast<size_t>(i)], i);
    state.PauseTiming();
    store.reset();
    fs::remove(file);
    fs::remove(file + "-wal");
    fs::remove(file + "-shm");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  fs::remove_all(dir);
}
BENCHMARK(BM_Store_SetInt_10k)->Unit(benchmark::kMillisecond);

// 10,000 look-ups of distinct keys in the current language, through the static facade; the
// table holds 2,000 keys in the fifteen languages.
static void BM_Localization_Text_10k(benchmark::State& state) {
  std::string csv = "Key";
  for (auto lang : kLanguageNames) csv += "," + std::string(lang);
  csv += "\n";
  const auto keys = Keys("ques_level_");
  for (int k = 0; k < 2000; ++k) {
    csv += keys[static_cast<size_t>(k)];
    for (auto lang : kLanguageNames)
      csv += "," + std::string(lang) + " text of " + std::to_string(k);
    csv += "\n";
  }
  Debug::SetQuiet(true);
  World world;
  World::Scope scope(world);
  Localization& loc = world.Get<Localization>();
  fs::path empty = ScratchFolder("loc");
  loc.Load(empty.string());  // an empty folder: the table is filled below
  fs::remove_all(empty);
  loc.table().LoadText(csv, "bench.csv");
  loc.SetLanguage("Japanese");
  Debug::SetQuiet(false);
  size_t bytes = 0;
  for (auto _ : state) {
    // One in five keys is missing and answers the key itself.
    for (int i = 0; i < kCount; ++i)
      bytes += Localization::Text(keys[static_cast<size_t>(i % 2500)]).size();
  }
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Localization_Text_10k)->Unit(benchmark::kMicrosecond);

// What one sound-device callback costs: the mixer runs on the audio thread under a lock the
// game thread also takes, so its time per buffer matters.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/platform/DateTime.h"

using namespace eng;

static void BM_MixBuffer(benchmark::State& state) {
  World w;
  World::Scope scope(w);
  AudioMixer& mixer = w.Get<AudioMixer>();
  const char* clips[] = {"music", "click", "right", "wrong", "win", "coins"};
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = w.CreateObject("S")->AddComponent<AudioSource>();
    s->SetClip(clips[i % 6]);
    s->SetLoop(true);
    s->SetPitch(i % 2 ? 1.0f : 1.03f);
    s->Play();
  }
  std::vector<float> out(1024);
  for (auto _ : state) {
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32);

static void BM_SynthesizeMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(AudioClip::Synthesize("music"));
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);

static void BM_CultureTextRoundTrip(benchmark::State& state) {
  DateTime d = DateTime::Of(2026, 1, 15, 10, 0, 0);
  for (auto _ : state) {
    auto back = DateTime::ParseCulture(d.ToCultureString());
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_CultureTextRoundTrip);

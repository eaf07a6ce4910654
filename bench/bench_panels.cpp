// The answer bursts: one burst's whole life (emit from the pool, 0.6 s of frames until its
// pieces are back), and a frame with a burst in flight, as after every tap and answer.
#include <benchmark/benchmark.h>

#include "engine/input/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "panels/ParticleBurst.h"

using namespace eng;

namespace {

struct BurstScene {
  World w;
  World::Scope scope{w};
  ParticleBurst* burst = nullptr;
  BurstScene() {
    Camera::CreateMain(w);
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    burst = w.CreateObject("rightEffect", canvas)->AddComponent<ParticleBurst>();
    burst->sprites = {"emoji:⭐", "emoji:✨"};
    burst->centerSprite = "emoji:✅";
    burst->pieces = 12;
    w.Step(1 / 60.f);
  }
};

void BM_BurstLife(benchmark::State& state) {
  BurstScene s;
  for (auto _ : state) {
    s.burst->Emit({0.5f, -1.0f, 0});
    for (int i = 0; i < 40; ++i) s.w.Step(1 / 60.f);
  }
  state.counters["pieces"] = static_cast<double>(s.burst->gameObject()->children().size());
}
BENCHMARK(BM_BurstLife);

void BM_FrameWithBurstInFlight(benchmark::State& state) {
  BurstScene s;
  s.burst->lifetime = 1e6f;  // stays in flight for the whole run
  s.burst->Emit({0, 0, 0});
  for (auto _ : state) s.w.Step(1 / 60.f);
}
BENCHMARK(BM_FrameWithBurstInFlight);

}  // namespace

// One fixed physics step of a level-sized scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace eng;

namespace {

constexpr float kStep = 0.02f;

// 100 bodies under a canvas scaled to world units, boxes and circles in a 10 x 10 grid.
std::vector<GameObject*> Drop(World& w, GameObject* canvas) {
  std::vector<GameObject*> out;
  for (int i = 0; i < 100; ++i) {
    GameObject* g = w.CreateObject("Body", canvas);
    g->transform().SetSizeDelta({40, 40});
    if (i % 2)
      g->AddComponent<BoxCollider2D>();
    else
      g->AddComponent<CircleCollider2D>();
    g->AddComponent<Rigidbody2D>();
    out.push_back(g);
  }
  return out;
}

void Restack(const std::vector<GameObject*>& bodies) {
  for (size_t i = 0; i < bodies.size(); ++i) {
    bodies[i]->transform().SetLocalPosition(
        Vec2{-315.0f + 70.0f * static_cast<float>(i % 10), 70.0f * static_cast<float>(i / 10)});
    bodies[i]->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  }
}

// Steps until the bodies have gone far, then puts them back outside the timing.
void StepAndRestack(benchmark::State& state, PhysicsWorld2D& physics,
                    const std::vector<GameObject*>& bodies, int period) {
  int steps = 0;
  for (auto _ : state) {
    physics.Simulate(kStep);
    if (++steps == period) {
      state.PauseTiming();
      Restack(bodies);
      steps = 0;
      state.ResumeTiming();
    }
  }
}

// Free fall: every body moves and writes its transform back (restacked every 2 s).
void BM_HundredBodiesFalling(benchmark::State& state) {
  World w;
  GameObject* canvas = w.CreateObject("Canvas");
  canvas->transform().SetLocalScale(0.01f);
  auto bodies = Drop(w, canvas);
  Restack(bodies);
  StepAndRestack(state, w.Get<PhysicsWorld2D>(), bodies, 100);
}
BENCHMARK(BM_HundredBodiesFalling);

// Falling into a walled box on the floor: contacts, callbacks queued, some bodies at rest.
void BM_HundredBodiesPiling(benchmark::State& state) {
  World w;
  GameObject* canvas = w.CreateObject("Canvas");
  canvas->transform().SetLocalScale(0.01f);
  const Vec2 walls[3][2] = {{{0, -400}, {760, 40}}, {{-360, 0}, {40, 800}}, {{360, 0}, {40, 800}}};
  for (const auto& wall : walls) {
    GameObject* g = w.CreateObject("Wall", canvas);
    g->transform().SetLocalPosition(wall[0]);
    g->transform().SetSizeDelta(wall[1]);
    g->AddComponent<BoxCollider2D>();
  }
  auto bodies = Drop(w, canvas);
  Restack(bodies);
  StepAndRestack(state, w.Get<PhysicsWorld2D>(), bodies, 300);
}
BENCHMARK(BM_HundredBodiesPiling);

}  // namespace

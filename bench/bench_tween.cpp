// One frame of a level-sized world with tweens running.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/tween/Tweens.h"

using namespace eng;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// 200 objects: a canvas-like root, 10 rows, 189 items.
std::vector<GameObject*> Populate(World& w) {
  GameObject* root = w.CreateObject("Canvas");
  std::vector<GameObject*> objs;
  GameObject* row = nullptr;
  for (int i = 0; i < 189; ++i) {
    if (i % 19 == 0) row = w.CreateObject("Row", root);
    objs.push_back(w.CreateObject("Item", row));
  }
  return objs;
}

// A mix like a busy level: moves, pulsing scales, turns, fades, punches and a sequence.
void StartTweens(World& w, const std::vector<GameObject*>& objs, int count) {
  auto alpha = std::make_shared<float>(1.0f);  // stands in for an image's colour
  for (int i = 0; i < count; ++i) {
    GameObject* g = objs[static_cast<size_t>(i) * 3 % objs.size()];
    switch (i % 6) {
      case 0:
        Tweens::LocalMove(g, {300, 200, 0}, 0.8f).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        Tweens::Scale(g, 1.4f, 0.25f).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
        break;
      case 2:
        Tweens::LocalRotate(g, 180, 1.2f).SetLoops(-1, LoopType::Incremental);
        break;
      case 3:
        Tweens::Fade(
            g, [alpha] { return *alpha; }, [alpha](float a) { *alpha = a; }, 0, 0.5f)
            .SetLoops(-1, LoopType::Yoyo);
        break;
      case 4:
        Tweens::PunchScale(g, {0.2f, 0.2f, 0}, 0.6f).SetLoops(-1);
        break;
      case 5: {
        Sequence s = Tweens::MakeSequence(g);
        s.Append(Tweens::LocalMoveX(g, 100, 0.3f))
            .Join(Tweens::Scale(g, 1.2f, 0.3f))
            .AppendInterval(0.2f)
            .Append(Tweens::LocalMoveX(g, 0, 0.3f));
        s.SetLoops(-1);
        break;
      }
    }
  }
}

void RunWorld(benchmark::State& state, int tweens) {
  World w;
  std::vector<GameObject*> objs = Populate(w);
  StartTweens(w, objs, tweens);
  w.Step(kFrame);
  for (auto _ : state) w.Step(kFrame);
  state.counters["tweens"] = static_cast<double>(w.Get<TweenManager>().count());
  state.counters["objects"] = static_cast<double>(w.objectCount());
}
}  // namespace

static void BM_WorldStep_200Objects_50Tweens(benchmark::State& state) { RunWorld(state, 50); }
BENCHMARK(BM_WorldStep_200Objects_50Tweens);

// The same world without tweens: what the tweens add is the difference.
static void BM_WorldStep_200Objects_NoTweens(benchmark::State& state) { RunWorld(state, 0); }
BENCHMARK(BM_WorldStep_200Objects_NoTweens);

// Short tweens made and finished every frame (button pops, fills): creation and clean-up.
static void BM_WorldStep_10NewTweensPerFrame(benchmark::State& state) {
  World w;
  std::vector<GameObject*> objs = Populate(w);
  size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      GameObject* g = objs[next++ % objs.size()];
      Tweens::Scale(g, 1.1f, 0.1f).SetEase(Ease::OutBack);
    }
    w.Step(kFrame);
  }
  state.counters["tweens"] = static_cast<double>(w.Get<TweenManager>().count());
}
BENCHMARK(BM_WorldStep_10NewTweensPerFrame);

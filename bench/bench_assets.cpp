// Building a 60-node level-sized template: from the parse cache, and parsed afresh each time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct BenchLabel : Component {
  QV_COMPONENT(BenchLabel)
  std::string text;
  Color color;
  // The names given here are the keys Tree() writes for this component, so a rename has to be made
  // in both places.
  void Describe(Fields& f) override {
    f.Field("text", text);
    f.Field("color", color);
  }
};

struct BenchButton : Component {
  QV_COMPONENT(BenchButton)
  Event<> onClick;
  void Describe(Fields& f) override { f.Event("onClick", onClick); }
};

// Tree() writes only resultAnswer for this component. Its children carry names made from the other
// fields: txtQuestion, buttons_0 to buttons_19 and labels_0 to labels_18.
struct BenchLevel : Component {
  QV_COMPONENT(BenchLevel)
  int resultAnswer = 0;
  Ref<BenchLabel> txtQuestion;
  std::vector<Ref<BenchButton>> buttons;
  std::vector<Ref<BenchLabel>> labels;
  int last = 0;
  void Describe(Fields& f) override {
    f.Field("resultAnswer", resultAnswer);
    f.Field("txtQuestion", txtQuestion);
    f.Field("buttons", buttons);
    f.Field("labels", labels);
    // Tree() names this method in every button's onClick, with the button's index as the argument.
    // The lambda holds a bare this, so it must not be called once the component is gone.
    f.Method<int>("OnclickNumber", [this](int n) { last = n; });
  }
};

// The "type" strings in Tree() spell these three class names.
QV_REGISTER_COMPONENT(BenchLabel);
QV_REGISTER_COMPONENT(BenchButton);
QV_REGISTER_COMPONENT(BenchLevel);

// Root, question, 20 buttons routed to the level, 19 labels, 19 plain shapes: 60 nodes.
nlohmann::json Tree() {
  using nlohmann::json;
  json children = json::array();
  // In nlohmann's braces, a list made up only of pairs that start with a string becomes an object,
  // and other lists become arrays. The extra braces around a component therefore make a
  // one-element array of objects.
  children.push_back({{"name", "txtQuestion"},
                      {"rect", {0, 500, 600, 120}},
                      {"components", {{{"type", "BenchLabel"}, {"text", "Which one?"}}}}});
  for (int i = 0; i < 20; ++i)
    children.push_back(
        {{"name", "buttons_" + std::to_string(i)},
         {"rect", {-300 + 30 * i, 0, 80, 80}},
         {"components",
          {{{"type", "BenchButton"}, {"onClick", {{{"method", "OnclickNumber"}, {"arg", i}}}}}}}});
  for (int i = 0; i < 19; ++i)
    children.push_back(
        {{"name", "labels_" + std::to_string(i)},
         {"rect", {0, -40 * i, 200, 40}},
         {"scale", 1.5},
         {"components", {{{"type", "BenchLabel"}, {"text", "x"}, {"color", "#ff8800"}}}}});
  for (int i = 0; i < 19; ++i)
    children.push_back(
        {{"name", "shape" + std::to_string(i)}, {"rect", {i, i, 10, 10}}, {"rotation", i}});
  return {{"name", "Level_Bench"},
          {"components", {{{"type", "BenchLevel"}, {"resultAnswer", 8}}}},
          {"children", children}};
}

struct Setup {
  // Initialized before the constructor's body runs, so it holds the root from before SetRoot() and
  // the destructor can put it back for later benchmarks.
  fs::path saved = Resources::Root();
  Setup() {
    fs::path dir = fs::temp_directory_path() / "qv_bench_assets";
    fs::create_directories(dir / "Levels");
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before a template is loaded from it.
    std::ofstream(dir / "Levels" / "Level_Bench.json") << Tree().dump(2);
    Resources::SetRoot(dir);
  }
  ~Setup() { Resources::SetRoot(saved); }
};

void Run(benchmark::State& state, bool cached) {
  // Declared before the world so that it is destroyed after it; the old root returns only once the
  // world is gone.
  Setup setup;
  World world;
  GameObject* parent = world.CreateObject("LevelParent");
  // Drops what an earlier run left in the cache. In the cached case the first iteration still has
  // to parse the file, and that cost is spread over all iterations.
  Templates::ClearCache();
  for (auto _ : state) {
    if (!cached) Templates::ClearCache();
    GameObject* level = Templates::Instantiate(world, "Levels/Level_Bench", parent);
    if (!level) {
      state.SkipWithError("template did not load");
      break;
    }
    benchmark::DoNotOptimize(level);
    // Timed along with the build, and needed so that levels don't pile up in the world from one
    // iteration to the next.
    world.DestroyImmediate(level);
  }
  // A fixed figure, not a count; it has to follow any change to Tree().
  state.counters["nodes"] = 60;
}

void BM_InstantiateCached(benchmark::State& state) { Run(state, true); }
void BM_InstantiateParsedEachTime(benchmark::State& state) { Run(state, false); }

// The same tree put together in code, for the cost of the objects themselves.
void BM_BuildSameTreeInCode(benchmark::State& state) {
  World world;
  GameObject* parent = world.CreateObject("LevelParent");
  for (auto _ : state) {
    GameObject* level;
    {
      // The inner block ends the batch before the level is destroyed, which is why the pointer is
      // declared outside it.
      World::Batch batch(world);
      level = world.CreateObject("Level_Bench", parent);
      auto* lv = level->AddComponent<BenchLevel>();
      GameObject* q = world.CreateObject("txtQuestion", level);
      // References and click listeners are wired by hand here. Rects, texts, colours, scales and
      // rotations are not set, so the gap to the template benchmarks includes applying those as
      // well as reading them.
      lv->txtQuestion = q->AddComponent<BenchLabel>();
      for (int i = 0; i < 20; ++i) {
        GameObject* b = world.CreateObject("buttons_" + std::to_string(i), level);
        auto* btn = b->AddComponent<BenchButton>();
        btn->onClick.AddListener([lv, i] { lv->last = i; });
        lv->buttons.emplace_back(btn);
      }
      for (int i = 0; i < 19; ++i) {
        GameObject* l = world.CreateObject("labels_" + std::to_string(i), level);
        lv->labels.emplace_back(l->AddComponent<BenchLabel>());
      }
      for (int i = 0; i < 19; ++i) world.CreateObject("shape" + std::to_string(i), level);
    }
    benchmark::DoNotOptimize(level);
    // Timed here too, as in Run(), so the three results can be compared.
    world.DestroyImmediate(level);
  }
}

}  // namespace

BENCHMARK(BM_BuildSameTreeInCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateParsedEachTime)->Unit(benchmark::kMicrosecond);

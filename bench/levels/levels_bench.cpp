// Every level of the catalogue in one headless main scene: what a player waits for when a level
// starts (the template built and started, to the end of its first frame, as the game controller
// does it) and what one steady frame inside it costs, without drawing; with --draw, what drawing
// that frame costs too. See bench/README.md.
//
//   levels [--starts N] [--frames N] [--levels LIST] [--draw] [--json FILE|-] [--smoke]
//   --starts N    timed starts per level (default 30); the first, cold one is reported apart
//   --frames N    timed steady frames per level (default 120), after a short settling run
//   --levels LIST only these levels ("1-15,20"); default the whole catalogue
//   --draw        also draw each steady frame at 720 x 1280 with the software renderer (level and
//                 HUD, caches warm) and time that apart
//   --json FILE   also write the figures as JSON ("-" for standard output, then no table)
//   --smoke       one start and one frame per level: the ctest run that keeps this building
//   --switches N  instead: N level starts round the list, each drawn for 30 frames, printing the
//                 resident memory after every 50 (a leak shows as growth from 50 to N)
//
// Exits non-zero only when a level does not start; times are reported, never judged.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/LevelStart.h"
#include "core/BaseLevel.h"
#include "core/GameController.h"
#include "engine/platform/Platform.h"
#include "engine/render/Offscreen.h"
#include "engine/scene/World.h"
#include "engine/ui/UiDrawList.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kSettleFrames = 10;

// The budgets the figures are read against (marked in the table, not enforced).
constexpr double kStartMedianBudgetUs = 200, kStartWorstBudgetUs = 2000, kFrameBudgetUs = 50;

double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

// Nearest rank.
double Rank(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t r = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
  return v[std::max<size_t>(r, 1) - 1];
}

struct LevelFigures {
  int level = 0;
  double coldUs = 0;  // the first start, with the template read and parsed
  double startMedianUs = 0, startP99Us = 0, startMaxUs = 0;
  double frameMedianUs = 0, frameP99Us = 0;
  double drawMedianUs = 0, drawP99Us = 0;  // with --draw
  size_t objects = 0;                      // live objects in the world once the level runs
  std::string error;
};

struct Options {
  int starts = 30, frames = 120;
  std::vector<int> levels;
  std::string json;
  bool smoke = false;
  bool draw = false;
  int switches = 0;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  auto count = [](const std::string& name, const char* text, int& out) {
    try {
      size_t used = 0;
      out = std::stoi(text, &used);
      if (text[used] == '\0' && out >= 1) return true;
    } catch (const std::exception&) {
    }
    std::fprintf(stderr, "levels: %s '%s': expected a whole number of 1 or more\n", name.c_str(),
                 text);
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--smoke") {
      o.smoke = true;
    } else if (a == "--draw") {
      o.draw = true;
    } else if ((a == "--starts" || a == "--frames" || a == "--levels" || a == "--json" ||
                a == "--switches") &&
               !hasValue) {
      std::fprintf(stderr, "levels: %s needs a value\n", a.c_str());
      return false;
    } else if (a == "--starts") {
      if (!count(a, argv[++i], o.starts)) return false;
    } else if (a == "--frames") {
      if (!count(a, argv[++i], o.frames)) return false;
    } else if (a == "--levels") {
      std::string error;
      if (!app::ParseLevelList(argv[++i], o.levels, &error)) {
        std::fprintf(stderr, "levels: --levels: %s\n", error.c_str());
        return false;
      }
    } else if (a == "--json") {
      o.json = argv[++i];
    } else if (a == "--switches") {
      if (!count(a, argv[++i], o.switches)) return false;
    } else {
      std::fprintf(stderr,
                   "levels: unknown option '%s' (expected --starts N, --frames N, --levels LIST, "
                   "--draw, --json FILE|-, --smoke, --switches N)\n",
                   a.c_str());
      return false;
    }
  }
  if (o.smoke) o.starts = o.frames = 1;
  return true;
}

bool Running(eng::World& world, int level) {
  eng::World::Scope scope(world);
  GameController* gc = GameController::Instance();
  return gc && gc->currentLevel && gc->currentLevel->ID == level;
}

// Resident memory of this process, in kB (0 where /proc is not there).
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Level after level, drawn as a player sees them; the resident memory every 50 starts.
int Switches(eng::World& world, const std::vector<int>& levels, int n,
             eng::OffscreenTarget& target) {
  std::printf("%8s %12s\n", "starts", "resident MB");
  for (int i = 1; i <= n; ++i) {
    const int level = levels[static_cast<size_t>(i - 1) % levels.size()];
    app::StartLevelFromSelect(world, level);
    for (int f = 0; f < 30; ++f) {
      world.Step(kDt);
      eng::DrawList list;
      {
        eng::World::Scope scope(world);
        eng::BuildDrawList(world, list);
      }
      target.Render(list);
    }
    if (!Running(world, level)) {
      std::fprintf(stderr, "levels: level %d did not start (see the log)\n", level);
      return 1;
    }
    if (i % 50 == 0 || i == n) std::printf("%8d %12.1f\n", i, ResidentKb() / 1024.0);
  }
  return 0;
}

LevelFigures Measure(eng::World& world, int level, const Options& o, eng::OffscreenTarget* target) {
  LevelFigures f;
  f.level = level;
  std::vector<double> starts, frames;
  if (!app::CheckInCatalogue(world, level, &f.error)) return f;
  for (int i = 0; i <= o.starts; ++i) {
    Clock::time_point t0 = Clock::now();
    app::StartLevelFromSelect(world, level);
    world.Step(kDt);
    Clock::time_point t1 = Clock::now();
    if (!Running(world, level)) {
      f.error = "level " + std::to_string(level) + " did not start (see the log)";
      return f;
    }
    if (i == 0)
      f.coldUs = Micros(t0, t1);
    else
      starts.push_back(Micros(t0, t1));
  }
  f.objects = world.objectCount();
  for (int i = 0; i < kSettleFrames; ++i) world.Step(kDt);
  for (int i = 0; i < o.frames; ++i) {
    Clock::time_point t0 = Clock::now();
    world.Step(kDt);
    frames.push_back(Micros(t0, Clock::now()));
  }
  if (target) {
    std::vector<double> draws;
    for (int i = 0; i < kSettleFrames + o.frames; ++i) {
      world.Step(kDt);
      Clock::time_point t0 = Clock::now();
      eng::DrawList list;
      {
        eng::World::Scope scope(world);
        eng::BuildDrawList(world, list);
      }
      target->Render(list);
      if (i >= kSettleFrames) draws.push_back(Micros(t0, Clock::now()));
    }
    f.drawMedianUs = Rank(draws, 0.5);
    f.drawP99Us = Rank(draws, 0.99);
  }
  f.startMedianUs = Rank(starts, 0.5);
  f.startP99Us = Rank(starts, 0.99);
  f.startMaxUs = Rank(starts, 1.0);
  f.frameMedianUs = Rank(frames, 0.5);
  f.frameP99Us = Rank(frames, 0.99);
  return f;
}

void PrintTable(const std::vector<LevelFigures>& all, const Options& o) {
  std::printf("%6s %10s %10s %10s %10s %10s %8s", "level", "cold us", "start med", "start p99",
              "frame med", "frame p99", "objects");
  if (o.draw) std::printf(" %10s %10s", "draw med", "draw p99");
  std::printf("\n");
  for (const LevelFigures& f : all) {
    if (!f.error.empty()) {
      std::printf("%6d  error: %s\n", f.level, f.error.c_str());
      continue;
    }
    bool over = f.startMedianUs > kStartMedianBudgetUs || f.startMaxUs > kStartWorstBudgetUs ||
                f.frameMedianUs > kFrameBudgetUs;
    std::printf("%6d %10.1f %10.1f %10.1f %10.1f %10.1f %8zu", f.level, f.coldUs, f.startMedianUs,
                f.startP99Us, f.frameMedianUs, f.frameP99Us, f.objects);
    if (o.draw) std::printf(" %10.1f %10.1f", f.drawMedianUs, f.drawP99Us);
    std::printf("%s\n", over ? "  *" : "");
  }
  auto worst = [&](const char* title, double LevelFigures::*field) {
    std::vector<const LevelFigures*> v;
    for (const LevelFigures& f : all)
      if (f.error.empty()) v.push_back(&f);
    std::sort(v.begin(), v.end(),
              [&](const LevelFigures* a, const LevelFigures* b) { return a->*field > b->*field; });
    std::printf("worst five by %s:", title);
    for (size_t i = 0; i < std::min<size_t>(5, v.size()); ++i)
      std::printf("  %d (%.1f us)", v[i]->level, v[i]->*field);
    std::printf("\n");
  };
  std::printf("\n");
  worst("start median", &LevelFigures::startMedianUs);
  worst("start p99", &LevelFigures::startP99Us);
  worst("frame median", &LevelFigures::frameMedianUs);
  if (o.draw) worst("draw median", &LevelFigures::drawMedianUs);
  std::printf(
      "%zu levels, %d starts and %d frames each; * = over a budget (start median %.0f us, "
      "worst %.0f us, frame %.0f us)\n",
      all.size(), o.starts, o.frames, kStartMedianBudgetUs, kStartWorstBudgetUs, kFrameBudgetUs);
}

nlohmann::json ToJson(const std::vector<LevelFigures>& all, const Options& o) {
  nlohmann::json levels = nlohmann::json::array();
  for (const LevelFigures& f : all) {
    nlohmann::json j = {{"level", f.level}};
    if (!f.error.empty()) {
      j["error"] = f.error;
    } else {
      j["cold_us"] = f.coldUs;
      j["start_median_us"] = f.startMedianUs;
      j["start_p99_us"] = f.startP99Us;
      j["start_max_us"] = f.startMaxUs;
      j["frame_median_us"] = f.frameMedianUs;
      j["frame_p99_us"] = f.frameP99Us;
      j["objects"] = f.objects;
      if (o.draw) {
        j["draw_median_us"] = f.drawMedianUs;
        j["draw_p99_us"] = f.drawP99Us;
      }
    }
    levels.push_back(std::move(j));
  }
  return {{"starts_per_level", o.starts}, {"frames_per_level", o.frames}, {"levels", levels}};
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return 2;

  app::ScratchDataFolder data("quorvel-levels-bench");
  if (data.path().empty()) {
    std::fprintf(stderr, "levels: cannot create a scratch data folder\n");
    return 1;
  }
  app::GameAppOptions options;
  options.dataDir = data.path();
  options.scratchData = true;
  app::GameApp game(options);
  game.Launch(nullptr);
  eng::World& world = *game.world();

  std::vector<int> catalogue = app::CatalogueLevels(world);
  if (catalogue.empty()) {
    std::fprintf(stderr, "levels: the main scene has no level catalogue\n");
    return 1;
  }
  std::vector<int> levels = o.levels.empty() ? catalogue : o.levels;

  std::unique_ptr<eng::OffscreenTarget> target;
  if (o.draw || o.switches) {
    target = std::make_unique<eng::OffscreenTarget>(720, 1280);
    if (!target->ok()) {
      std::fprintf(stderr, "levels: --draw: cannot draw off-screen\n");
      return 1;
    }
  }
  if (o.switches) return Switches(world, levels, o.switches, *target);
  std::vector<LevelFigures> all;
  int failed = 0;
  for (int level : levels) {
    all.push_back(Measure(world, level, o, target.get()));
    if (!all.back().error.empty()) ++failed;
  }

  nlohmann::json json = ToJson(all, o);
  if (o.json == "-") {
    std::cout << json.dump(1) << "\n";
  } else {
    PrintTable(all, o);
    if (!o.json.empty()) {
      std::ofstream out(o.json);
      out << json.dump(1) << "\n";
      if (!out) {
        std::fprintf(stderr, "levels: cannot write %s\n", o.json.c_str());
        return 1;
      }
    }
  }
  if (failed) std::fprintf(stderr, "levels: %d level(s) did not start\n", failed);
  return failed ? 1 : 0;
}

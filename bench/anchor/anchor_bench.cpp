// The anchor workload in our engine: the 60-object level template of level.json, 50 looping
// tweens and one 1/60 s physics step per frame, headless (nothing is drawn). See README.md.
//
//   anchor_bench [--measure]  instantiate and frame statistics as one JSON object
//   anchor_bench --startup    load the level and its tweens, print the wall clock at the end
//                             of the first frame (ANCHOR_FIRST_FRAME_MS=...), quit
//   anchor_bench --frames     the same, then 3000 more frames, quit
//   --level DIR               folder holding level.json (default: this source folder)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/input/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInstWarmup = 10;
constexpr int kInstReps = 1000;
constexpr int kFrameWarmup = 60;
constexpr int kFrames = 3000;
constexpr float kDt = 1.0f / 60.0f;

double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

// The level root's script: notes when it started, so a copy proves it is fully live.
class AnchorReady : public eng::Component {
  QV_COMPONENT(AnchorReady)
 public:
  bool started = false;

 protected:
  void Start() override { started = true; }
};
QV_REGISTER_COMPONENT(AnchorReady);

struct Stats {
  double median, p99, mean;
};

// Nearest rank, as the peer computes it.
Stats Summarise(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  auto rank = [&](double q) {
    size_t r = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
    return v[std::max<size_t>(r, 1) - 1];
  };
  double sum = 0;
  for (double x : v) sum += x;
  return {rank(0.5), rank(0.99), sum / static_cast<double>(v.size())};
}

// A headless game world: camera, root canvas, and the fixed step at one per 1/60 s frame.
struct Stage {
  eng::World world;
  eng::GameObject* canvas = nullptr;
  Stage() {
    world.time().fixedDeltaTime = kDt;
    eng::Camera* cam = eng::Camera::CreateMain(world);
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>()->SetWorldCamera(cam);
  }
  eng::GameObject* Instantiate() { return eng::Templates::Instantiate(world, "level", canvas); }
};

eng::GameObject* Named(eng::GameObject* root, const std::string& name) {
  eng::GameObject* g = root->FindDeep(name);
  if (!g) {
    std::fprintf(stderr, "anchor_bench: level.json has no object \"%s\"\n", name.c_str());
    std::exit(1);
  }
  return g;
}

eng::Graphic* GraphicOf(eng::GameObject* go) {
  eng::Graphic* g = go->GetComponent<eng::Graphic>();
  if (!g) {
    std::fprintf(stderr, "anchor_bench: \"%s\" has no graphic\n", go->name().c_str());
    std::exit(1);
  }
  return g;
}

// The 50 tweens: sine in-out, back and forth for ever, 0.5 to 1.4 s. The fades and tints go
// through the graphic's tint, which multiplies its colour as a modulate does.
void StartTweens(eng::GameObject* level) {
  using namespace eng;
  for (int i = 0; i < 50; ++i) {
    float d = 0.5f + 0.1f * static_cast<float>(i % 10);
    Tween t;
    if (i < 20) {
      GameObject* s = Named(level, "S" + std::to_string(i));
      t = Tweens::AnchorPos(s, s->transform().anchoredPosition() + Vec2{40, -30}, d);
    } else if (i < 30) {
      GameObject* l = Named(level, "L" + std::to_string(i - 20));
      Graphic* g = GraphicOf(l);
      t = Tweens::Alpha(
          l, [g] { return g->tint; }, [g](Color c) { g->tint = c; }, 0.2f, d);
    } else if (i < 40) {
      GameObject* b = Named(level, "B" + std::to_string(i - 30));
      t = Tweens::Scale(b, Vec3{1.2f, 1.2f, 1}, d);
    } else {
      GameObject* s = Named(level, "S" + std::to_string(i - 40));
      Graphic* g = GraphicOf(s);
      t = Tweens::ColorTo(
          s, [g] { return g->tint; }, [g](Color c) { g->tint = c; }, Color{1, 0.5f, 0.5f, 1}, d);
    }
    t.SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
}

eng::GameObject* StartLevel(Stage& st) {
  eng::TemplateReport report;
  eng::GameObject* level = eng::Templates::Instantiate(st.world, "level", st.canvas, &report);
  if (!level || !report.ok()) {
    std::fprintf(stderr, "anchor_bench: level.json does not load cleanly\n");
    std::exit(1);
  }
  StartTweens(level);
  return level;
}

bool Started(eng::GameObject* level) {
  auto* r = level->GetComponent<AnchorReady>();
  return r && r->started;
}

int Measure() {
  Stage st;
  st.world.DestroyImmediate(StartLevel(st));  // a clean load first: errors would skew the times
  // Instantiate: template to live objects. Awake and OnEnable run in the build, Start is run
  // at once (it would run in the next frame) and must have reached the root. The next frame
  // is timed as well, for a figure that includes it; each copy is then destroyed, untimed.
  std::vector<double> inst, build, withFrame;
  for (int n = 0; n < kInstWarmup + kInstReps; ++n) {
    Clock::time_point t0 = Clock::now();
    eng::GameObject* level = st.Instantiate();
    Clock::time_point t1 = Clock::now();
    st.world.StartPending();
    Clock::time_point t2 = Clock::now();
    if (!level || !Started(level)) {
      std::fprintf(stderr, "anchor_bench: the level did not start\n");
      return 1;
    }
    st.world.Step(kDt);
    Clock::time_point t3 = Clock::now();
    if (n >= kInstWarmup) {
      inst.push_back(Micros(t0, t2));
      build.push_back(Micros(t0, t1));
      withFrame.push_back(Micros(t0, t3));
    }
    st.world.DestroyImmediate(level);
  }

  // Frames: the time between successive frame starts, one level and 50 tweens running.
  StartLevel(st);
  std::vector<double> frames;
  frames.reserve(kFrames);
  double fixedBefore = 0;
  Clock::time_point prev = Clock::now();
  for (int n = 0; static_cast<int>(frames.size()) < kFrames; ++n) {
    Clock::time_point now = Clock::now();
    if (n > kFrameWarmup) frames.push_back(Micros(prev, now));
    if (n == kFrameWarmup) fixedBefore = st.world.time().fixedTime;
    prev = now;
    st.world.Step(kDt);
  }
  double fixedSteps = (st.world.time().fixedTime - fixedBefore) / st.world.time().fixedDeltaTime;
  size_t tweens = st.world.Get<eng::TweenManager>().count();

  Stats i = Summarise(inst), b = Summarise(build), w = Summarise(withFrame), f = Summarise(frames);
  std::printf(
      "{\"instantiate_median_us\":%.2f,\"instantiate_p99_us\":%.2f,\"frame_median_us\":%.2f,"
      "\"frame_p99_us\":%.2f,\"frame_mean_us\":%.2f,\"instantiate_build_median_us\":%.2f,"
      "\"instantiate_with_frame_median_us\":%.2f,\"instantiate_with_frame_p99_us\":%.2f,"
      "\"objects\":%zu,\"tweens\":%zu,\"fixed_steps_per_frame\":%.3f}\n",
      i.median, i.p99, f.median, f.p99, f.mean, b.median, w.median, w.p99, st.world.objectCount(),
      tweens, fixedSteps / kFrames);
  return 0;
}

int Run(int extraFrames) {
  Stage st;
  StartLevel(st);
  st.world.Step(kDt);
  if (extraFrames == 0) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    std::printf("ANCHOR_FIRST_FRAME_MS=%lld\n", static_cast<long long>(ms));
    return 0;
  }
  for (int n = 0; n < extraFrames; ++n) st.world.Step(kDt);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = "measure";
  std::string dir = QV_SOURCE_DIR "/bench/anchor";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--measure")) {
      mode = "measure";
    } else if (!std::strcmp(argv[i], "--startup")) {
      mode = "startup";
    } else if (!std::strcmp(argv[i], "--frames")) {
      mode = "frames";
    } else if (!std::strcmp(argv[i], "--level") && i + 1 < argc) {
      dir = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: anchor_bench [--measure | --startup | --frames] [--level DIR]\n");
      return 2;
    }
  }
  eng::Resources::SetRoot(dir);
  if (mode == "measure") return Measure();
  return Run(mode == "frames" ? kFrames : 0);
}

/*
 * Passes the window's input on to a running game and, while recording, writes it down as a script
 * that can be replayed. `Start` captures the seed, clocks, device state and preferences as set-up
 * lines. After that the input handlers and the two watchers add steps stamped with `now_`, a clock
 * that only `Step` moves forward. `LayOutSteps` sorts the steps and puts waits between them. The
 * whole file is written again after each added step, so what is on disk keeps up with the
 * recording.
 */
#include "app/record/SessionRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/DesktopGame.h"
#include "app/LevelStart.h"
#include "app/play/ObjectFinder.h"
#include "app/play/ScriptParser.h"
#include "core/BaseLevel.h"
#include "core/GameController.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopAdNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace app {

using eng::Vec2;
using eng::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60.0;  // the play runner's frame
// What the runner spends on each command, in frames (see app/play/PlayInput.cpp).
constexpr int kTapFrames = 2, kPressFrames = 1, kMoveFrames = 18, kDragFrames = 20,
              kPinchFrames = 32, kTypeFrames = 7, kKeyFrames = 2, kKeyHalfFrames = 1,
              kAccelFrames = 1, kShakeFrames = 31, kFocusFrames = 1;
constexpr double kKeyTapSeconds = 0.25;  // a key held longer is written down ... up
constexpr float kPathTolerance = 16;     // a drag's path is kept to within this many units
constexpr float kRestSpread = 60;        // the wheel's two fingers start this far either side

// Rounds to the nearest frame: 0.51 s is 30.6 frames and gives 31.
int FramesAt(double seconds) { return int(std::lround(seconds / kFrame)); }

std::string Number(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  // Only digits after a point are trimmed: "0.500" becomes "0.5" and "2.000" becomes "2", but
  // "100" keeps its zeros.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.0001 at three decimals has been trimmed to "-0" by now.
  if (s == "-0") s = "0";
  return s;
}

std::string Point(Vec2 p) { return Number(p.x, 0) + " " + Number(p.y, 0); }

// Finger 0 is what a script line means when it names none, so it is left out.
std::string Finger(int id) { return id ? " finger " + std::to_string(id) : std::string(); }

bool Same(Vec3 a, Vec3 b) {
  // Sums the differences of the three axes, so float noise between two readings does not count as
  // movement.
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < 1e-4f;
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Keeps the corners of a path: the points more than `tol` off the straight line between kept
// neighbours (recursive halving of the worst segment).
void Simplify(const std::vector<std::pair<double, Vec2>>& path, size_t from, size_t to, float tol,
              std::vector<size_t>& keep) {
  // Neighbouring points have nothing between them. The two ends are never added to `keep` here;
  // the caller adds them.
  if (to <= from + 1) return;
  Vec2 a = path[from].second, b = path[to].second;
  float len = Distance(a, b);
  size_t worst = from;
  float worstD = 0;
  for (size_t i = from + 1; i < to; ++i) {
    Vec2 p = path[i].second;
    // Distance from the line through a and b. For a (0,0), b (100,0) and p (50,20) it is 2000 /
    // 100 = 20, above a tolerance of 16, so p is a corner. When the ends all but coincide there is
    // no line to divide by, and the distance to a is used.
    float d = len < 1e-3f ? Distance(p, a)
                          : std::fabs((b.x - a.x) * (a.y - p.y) - (a.x - p.x) * (b.y - a.y)) / len;
    if (d > worstD) worstD = d, worst = i;
  }
  if (worstD <= tol) return;
  // Left half, corner, right half: this order keeps the indexes in `keep` ascending, which
  // `EndMouse` needs to write the moves in sequence.
  Simplify(path, from, worst, tol, keep);
  keep.push_back(worst);
  Simplify(path, worst, to, tol, keep);
}

bool UnderAdCard(eng::GameObject* g) {
  for (; g; g = g->parent())
    if (g->name() == eng::DesktopAdNetwork::kCardName) return true;
  return false;
}

// Raycasts in screen units, hence the conversion. Null means that nothing was hit or that there is
// no event system.
eng::GameObject* HitAt(eng::World& w, Vec2 canvasPos) {
  auto* events = w.TryGet<eng::EventSystem>();
  if (!events) return nullptr;
  return events->Raycast(w.Get<eng::Input>().CanvasToScreen(canvasPos)).gameObject;
}

// A name the runner finds `g` by: its own, or (withPath) the end of its path.
std::string NameOf(const std::vector<eng::GameObject*>& scopes, eng::GameObject* g, bool withPath) {
  std::string name = g->name();
  // A name counts only if looking it up gives back this very object; if the lookup finds another
  // of the same name, the result is empty.
  if (!withPath) return !name.empty() && play::FindScriptObject(scopes, name) == g ? name : "";
  if (!g->parent() || g->parent()->name().empty()) return {};
  name = g->parent()->name() + "/" + name;
  return play::FindScriptObject(scopes, name) == g ? name : "";
}

}  // namespace

// The reverse of `SplitScript`'s word reading. An empty text, a leading `#`, a blank, quote,
// backslash or line break forces quotes; `say "hi"` becomes `"say \"hi\""`.
std::string ScriptWord(const std::string& text) {
  bool plain = !text.empty() && text[0] != '#';
  for (char c : text)
    if (c == ' ' || c == '\t' || c == '"' || c == '\\' || c == '\r' || c == '\n') plain = false;
  if (plain) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Three decimals are fine enough to tell frames apart: 90 frames give "wait 1.5" and one frame
// gives "wait 0.017".
std::string WaitLine(int frames) { return "wait " + Number(frames * kFrame, 3); }

// Turns timed steps into lines with waits, allowing for commands that take longer in the replay
// than by hand. Say a 20-frame drag starts at 2.0 s and ends at 2.1 s. It runs from frame 120 to
// 140, the person was done at 126, so `lag` becomes 14. A step at 3.0 s is then due at frame 194,
// after a wait of 54 frames.
std::vector<std::string> LayOutSteps(std::vector<RecordedStep> steps) {
  // Gestures are added when they end but carry their start time, so steps arrive out of order. The
  // sort must be stable: steps with equal starts, such as the two presses of a pinch, keep the
  // order they were added in.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const RecordedStep& a, const RecordedStep& b) { return a.start < b.start; });
  std::vector<std::string> lines;
  int replay = 0;  // frames the replay has run
  int lag = 0;     // how far the replay has fallen behind the person
  for (const RecordedStep& s : steps) {
    // Input is rounded to the nearest frame, but a check is rounded up so that it does not run
    // before its result was seen: at 1.005 s (60.3 frames) input lands on 60 and a check on 61.
    // The 1e-6 stops float noise from pushing an exact frame to the next.
    int at = (s.check ? int(std::ceil(s.start / kFrame - 1e-6)) : FramesAt(s.start)) + lag;
    if (at > replay) {
      lines.push_back(WaitLine(at - replay));
      replay = at;
    }
    lines.push_back(s.line);
    replay += s.frames;
    int personEnd = FramesAt(std::max(s.end, s.start)) + lag;
    // `lag` only grows. It moves all later steps by the same amount, so the pauses between them
    // stay as the person made them.
    if (replay > personEnd) lag += replay - personEnd;
  }
  return lines;
}

std::vector<std::string> PreferenceLines(eng::PreferenceStore& store) {
  std::vector<std::string> lines;
  for (const auto& e : store.Entries()) {
    // Such a value is left as a `#` line, which the script reader skips, so the reader of the file
    // still sees what is missing.
    if (e.text.find('\n') != std::string::npos || e.text.find('\r') != std::string::npos) {
      // A script line cannot hold a line break.
      lines.push_back("# pref " + ScriptWord(e.key) + " left out: its value has a line break");
      continue;
    }
    using T = eng::PreferenceStore::Entry::Type;
    const char* cmd = e.type == T::Int     ? "pref-int"
                      : e.type == T::Float ? "pref-float"
                                           : "pref-string";
    lines.push_back(std::string(cmd) + " " + ScriptWord(e.key) + " " + ScriptWord(e.text));
  }
  return lines;
}

// Returns a name only when acting on it would reach the same object as the point did; otherwise it
// is empty and the callers fall back to coordinates. Objects on an ad card get no name.
std::string ScriptNameAt(eng::World& w, Vec2 canvasPos) {
  eng::World::Scope scope(w);
  eng::GameObject* hit = HitAt(w, canvasPos);
  if (!hit || UnderAdCard(hit)) return {};
  auto scopes = play::ScriptScopes(w);
  // A plain name anywhere up the chain reads better than a path.
  for (bool withPath : {false, true})
    for (eng::GameObject* g = hit; g; g = g->parent()) {
      std::string name = NameOf(scopes, g, withPath);
      // Climbing to a parent is allowed only if the parent's own script point hits the same
      // object. A click on a label inside a button can thus be named after the button.
      if (!name.empty() && HitAt(w, play::ScriptPointOf(w, g)) == hit) return name;
    }
  return {};
}

SessionRecorder::SessionRecorder(DesktopSession& game, std::string path)
    : game_(game), path_(std::move(path)) {}

// `Stop` looks into the game's world, so while a recording runs the game must outlive the
// recorder.
SessionRecorder::~SessionRecorder() { Stop(); }

eng::World& SessionRecorder::world() { return game_.world(); }

// Opens a recording and writes its set-up lines; calling it while one runs changes nothing and
// succeeds. On failure the recorder's state is as before.
bool SessionRecorder::Start(std::string* error) {
  if (recording_) return true;
  std::filesystem::path p(path_);
  std::string file = path_;
  // The first recording uses the path as given. Later ones get a number before the extension:
  // run.txt is followed by run-2.txt, then run-3.txt.
  if (recordings_ > 0)
    file = (p.parent_path() /
            (p.stem().string() + "-" + std::to_string(recordings_ + 1) + p.extension().string()))
               .string();
  // Tries the file before any state changes. Opening it this way also empties an existing file.
  std::ofstream probe(file, std::ios::trunc);
  if (!probe) {
    std::string why = "cannot write the recording " + file;
    if (error) *error = why;
    eng::Debug::LogWarning("Recorder: " + why);
    return false;
  }
  probe.close();
  file_ = file;
  ++recordings_;
  recording_ = true;
  steps_.clear();
  now_ = 0;
  // A button or key already held is forgotten, so its release does not become a step without a
  // beginning.
  ForgetGestures();
  shots_ = 0;

  eng::World& w = world();
  eng::World::Scope scope(w);
  setup_ = {"# Recorded in the window (quorvel window --record). Replay: quorvel play " +
            ScriptWord(file)};
  setup_.push_back("seed " + std::to_string(game_.game().options().seed));
  if (eng::Platform* platform = w.Singleton<eng::Platform>()) {
    eng::DateTime secure = platform->secureClock->Now(), device = platform->deviceClock->Now();
    setup_.push_back("clock " + secure.ToString());
    // Must follow the `clock` line, because that command clears a separate device time. It is
    // written only when the two clocks are at least a second apart.
    if (std::llabs(eng::DateTime::WholeSecondsBetween(secure, device)) >= 1)
      setup_.push_back("device-clock " + device.ToString());
    setup_.push_back("device-language " + ScriptWord(platform->device->SystemLanguage()));
    setup_.push_back(std::string("online ") +
                     (platform->device->IsInternetReachable() ? "true" : "false"));
    auto* ads = dynamic_cast<eng::DesktopAdNetwork*>(platform->ads.get());
    setup_.push_back(std::string("video ") +
                     (platform->settings.adsAvailable ? "ready" : "missing"));
    // An app-open card on screen now is one the replay's launch must show too; none otherwise.
    setup_.push_back(ads && ads->showing() ? "app-open ready 5" : "app-open missing");
  }
  // Values held in `launchPrefs_` take the place of the store's present ones, which play may have
  // changed since.
  for (const std::string& line :
       launchPrefs_ ? *launchPrefs_ : PreferenceLines(game_.game().store()))
    setup_.push_back(line);
  // Has to be read before the reset on the next line.
  const bool fromLaunch = launchPrefs_.has_value();
  launchPrefs_.reset();  // a later recording starts from the values of its own moment

  GameController* gc = GameController::Instance();
  BaseLevel* level = gc ? gc->currentLevel.get() : nullptr;
  if (level) {
    // The number is copied first because starting the level again may replace the object behind
    // `level`.
    const int id = level->ID;
    // A recording begun in the middle of play restarts the level, so that the game and the
    // replay's `start-level` set out from the same point.
    if (!fromLaunch) StartLevelFromSelect(w, id);
    setup_.push_back("start-level " + std::to_string(id));
  } else {
    setup_.push_back("launch");
  }
  // Read afresh from the controller, since the level may have just been restarted. The counts
  // below are a baseline: only changes from here on become checks.
  level_ = gc ? gc->currentLevel : eng::Ref<BaseLevel>();
  wrongSeen_ = level_ ? level_->wrongAmount : 0;
  completedSeen_ = level_ && level_->completed();
  Write();
  std::fprintf(stderr, "quorvel: recording to %s (%s stops)\n", file_.c_str(), kToggleKey);
  return true;
}

void SessionRecorder::Stop() {
  if (!recording_) return;
  WatchField();  // a field still being typed in counts
  Write();
  recording_ = false;
  ForgetGestures();
  std::fprintf(stderr, "quorvel: recording written to %s\n", file_.c_str());
}

// Drops half-finished gestures without writing them.
void SessionRecorder::ForgetGestures() {
  mouse_.reset();
  mouseOnAd_ = false;
  pinch_.reset();
  keys_.clear();
  // Both tilt readings go to the rest position (0, -1, 0), so a device lying still adds no `accel`
  // line.
  reading_ = written_ = {0, -1, 0};
  tiltSince_.reset();
  shaking_ = false;
  field_ = nullptr;
  inField_ = false;
}

std::string SessionRecorder::Text() const {
  std::string text;
  for (const std::string& l : setup_) text += l + "\n";
  for (const std::string& l : LayOutSteps(steps_)) text += l + "\n";
  return text;
}

// Writes everything again instead of appending, because a new step can carry an earlier start and
// so shift lines already laid out. Before the first `Start` there is no file name and nothing
// happens.
void SessionRecorder::Write() {
  if (file_.empty()) return;
  std::ofstream out(file_, std::ios::trunc);
  out << Text();
  if (!out) eng::Debug::LogWarning("Recorder: cannot write " + file_);
}

void SessionRecorder::Add(RecordedStep step) {
  steps_.push_back(std::move(step));
  Write();
}

std::string SessionRecorder::NameAt(Vec2 p) { return ScriptNameAt(world(), p); }

// Names are looked up before the game gets the press at the end, because the press may close or
// move the very object it hit.
void SessionRecorder::FingerDown(int id, Vec2 p) {
  if (recording_) {
    if (id == DesktopControls::kMouseFinger) {
      eng::World::Scope scope(world());
      // A press on an ad card leaves `mouse_` empty, so its moves and its release write nothing,
      // though the game still receives them.
      mouseOnAd_ = UnderAdCard(HitAt(world(), p));
      if (!mouseOnAd_) {
        Press press{now_, p, NameAt(p), {}, 0, {{now_, p}}};
        if (!press.name.empty()) {
          eng::GameObject* g = play::FindScriptObject(play::ScriptScopes(world()), press.name);
          // The point the runner would press for this name; `EndMouse` compares it with the real
          // one to decide whether a plain `drag` will do.
          if (g) press.centre = play::ScriptPointOf(world(), g);
        }
        mouse_ = press;
      }
    } else if (id == DesktopControls::kPinchA) {
      // The first pinch finger is taken to start left of the centre and the second is placed as
      // its mirror until it reports. A first finger at (100,200) gives the centre (160,200) and
      // the second finger (220,200).
      Vec2 centre = p + Vec2{kRestSpread, 0};
      pinch_ = Pinch{now_, centre, p, centre + Vec2{kRestSpread, 0}, NameAt(centre)};
    } else if (id == DesktopControls::kPinchB) {
      if (pinch_) pinch_->b = p;
    } else {
      std::string name = NameAt(p);
      // Other fingers are written as they happen, press and release apart, with no attempt to join
      // them into one gesture.
      Add({now_, now_,
           (name.empty() ? "press-at " + Point(p) : "press " + ScriptWord(name)) + Finger(id),
           kPressFrames});
    }
  }
  game_.fingers().FingerDown(id, p);
}

void SessionRecorder::FingerMove(int id, Vec2 p) {
  if (recording_) {
    if (id == DesktopControls::kMouseFinger && mouse_) {
      // Keeps the farthest distance, not the last one, so a path that returns to its start still
      // counts as a drag.
      mouse_->far = std::max(mouse_->far, Distance(p, mouse_->from));
      // Steps shorter than 2 units are not stored, which keeps the path small while the mouse
      // creeps.
      if (Distance(p, mouse_->path.back().second) >= 2) mouse_->path.push_back({now_, p});
    } else if (id == DesktopControls::kPinchA && pinch_) {
      pinch_->a = p;
    } else if (id == DesktopControls::kPinchB && pinch_) {
      pinch_->b = p;
    }
  }
  game_.fingers().FingerMove(id, p);
}

void SessionRecorder::FingerUp(int id, Vec2 p) {
  game_.fingers().FingerUp(id, p);
  if (!recording_) return;
  if (id == DesktopControls::kMouseFinger) {
    if (mouse_) EndMouse(p);
    mouse_.reset();
    mouseOnAd_ = false;
  } else if (id == DesktopControls::kPinchB) {
    // The second finger's release writes the pinch. The first one's release only stores its last
    // point, so it must come earlier to count.
    if (pinch_) {
      pinch_->b = p;
      EndPinch();
    }
    pinch_.reset();
  } else if (id == DesktopControls::kPinchA) {
    if (pinch_) pinch_->a = p;
  } else {
    Add({now_, now_, "release" + Finger(id), kPressFrames});
  }
}

// Sorts a finished press into tap, hold, straight drag or free path. Steps begin at the time of
// the press, not of the release, and `LayOutSteps` puts them in order later.
void SessionRecorder::EndMouse(Vec2 p) {
  Press& m = *mouse_;
  m.far = std::max(m.far, Distance(p, m.from));
  const std::string target = m.name.empty() ? Point(m.from) : ScriptWord(m.name);
  if (m.far < kTapSlop) {
    if (now_ - m.start < kHoldSeconds) {
      Add({m.start, now_, (m.name.empty() ? "tap-at " : "tap ") + target, kTapFrames});
    } else {
      // A hold becomes two steps with their own times, so the wait laid out between them gives its
      // length.
      Add({m.start, m.start, (m.name.empty() ? "press-at " : "press ") + target, kPressFrames});
      Add({now_, now_, "release", kPressFrames});
    }
    return;
  }
  // The last move may have been under the 2-unit limit, so the release point is added to make the
  // path end where the button came up.
  if (Distance(m.path.back().second, p) > 0) m.path.push_back({now_, p});
  std::vector<size_t> keep{0};
  Simplify(m.path, 0, m.path.size() - 1, kPathTolerance, keep);
  keep.push_back(m.path.size() - 1);
  // Pressed at the named object's centre and moved straight: the runner's drag is the same.
  if (!m.name.empty() && keep.size() == 2 && Distance(m.from, m.centre) < kTapSlop) {
    Add({m.start, now_, "drag " + target + " to " + Point(p), kDragFrames});
    return;
  }
  Add({m.start, m.start, "press-at " + Point(m.from), kPressFrames});
  // One move for each pair of kept corners, timed from when the path passed them. A leg done in 5
  // frames by hand still takes 18 in the replay, and `LayOutSteps` carries the 13 extra as lag.
  for (size_t i = 1; i < keep.size(); ++i)
    Add({m.path[keep[i - 1]].first, m.path[keep[i]].first,
         "move-to-at " + Point(m.path[keep[i]].second), kMoveFrames});
  Add({now_, now_, "release", kPressFrames});
}

void SessionRecorder::EndPinch() {
  Pinch& pc = *pinch_;
  // Half the distance between the fingers, measured against their starting half of 60. Fingers
  // that end 180 apart give 90 / 60, a factor of 1.5.
  float spread = Distance(pc.a, pc.b) * 0.5f;
  float factor = spread / kRestSpread;
  if (!pc.name.empty()) {
    Add({pc.start, now_, "pinch " + ScriptWord(pc.name) + " " + Number(factor, 3), kPinchFrames});
    return;
  }
  // Nothing named under it: the two fingers one after the other.
  const std::string a = Finger(DesktopControls::kPinchA), b = Finger(DesktopControls::kPinchB);
  // Both presses start at the same moment and rely on the stable sort to stay ahead of the moves
  // added after them.
  Add({pc.start, pc.start, "press-at " + Point(pc.centre - Vec2{kRestSpread, 0}) + a,
       kPressFrames});
  Add({pc.start, pc.start, "press-at " + Point(pc.centre + Vec2{kRestSpread, 0}) + b,
       kPressFrames});
  Add({pc.start, now_, "move-to-at " + Point(pc.a) + a, kMoveFrames});
  Add({pc.start, now_, "move-to-at " + Point(pc.b) + b, kMoveFrames});
  Add({now_, now_, "release" + a, kPressFrames});
  Add({now_, now_, "release" + b, kPressFrames});
}

void SessionRecorder::SetAcceleration(Vec3 g) {
  game_.fingers().SetAcceleration(g);
  if (!recording_) return;
  // Compares the squared length, so a shake is a reading longer than 2, where rest has length 1.
  // For example (1.5, -1.5, 0) gives 4.5 and counts.
  if (g.x * g.x + g.y * g.y + g.z * g.z > 4) {
    // The runner's shake ends at rest; a tilt held through it is written after it.
    if (!shaking_) Add({now_, now_ + 0.5, "shake", kShakeFrames});
    // A run of strong readings writes a single `shake`; a weaker reading must come before the next
    // one can.
    shaking_ = true;
    written_ = {0, -1, 0};
    reading_ = g;
    tiltSince_.reset();
    return;
  }
  shaking_ = false;
  // A tilt is written only once two readings in a row agree. With x going 0, 0.2, 0.5, 0.5, the
  // clock starts at 0.2 and one `accel 0.5` line is written on the second 0.5.
  if (Same(g, reading_)) {
    // Settled: written as of when it began to move, since the game may act part way.
    if (!Same(g, written_))
      Add({tiltSince_.value_or(now_), now_,
           "accel " + Number(g.x, 3) + " " + Number(g.y, 3) + " " + Number(g.z, 3), kAccelFrames});
    written_ = g;
    tiltSince_.reset();
  } else if (!tiltSince_) {
    tiltSince_ = now_;
  }
  reading_ = g;
}

// The toggle and screenshot keys act on press and are kept from the game. Other keys go to the
// game first and are then written when they come up.
void SessionRecorder::Key(const std::string& name, bool down) {
  if (name == kToggleKey || name == kShotKey) {
    if (!down) return;
    if (name == kToggleKey) {
      if (recording_)
        Stop();
      else
        Start();
    } else if (recording_) {
      // Pictures go beside the recording and are numbered from 1: run.txt gives run-1.png.
      std::filesystem::path p(file_);
      std::string shot =
          (p.parent_path() / (p.stem().string() + "-" + std::to_string(++shots_) + ".png"))
              .string();
      // Marked as a check so that it is rounded up to a frame and not taken early; it costs the
      // replay no frames.
      Add({now_, now_, "screenshot " + ScriptWord(shot), 0, true});
    }
    return;
  }
  // Asked before the game sees the key, since Return may end the typing.
  const bool typing = game_.TextFocused();
  // Return in a field submits it: the edit's `type` line is followed by the same Return.
  if (down && typing && name == "Return") submittedByReturn_ = true;
  game_.Key(name, down);
  if (!recording_) return;
  static const char* const kGestures[] = {"Left", "Right", "Up", "Down", "U", "S"};
  bool gesture = std::find(std::begin(kGestures), std::end(kGestures), name) != std::end(kGestures);
  if (down) {
    // Tilts and shakes arrive as readings; typed keys as the text they make.
    if (!gesture && !typing && play::KnownKeyName(name)) keys_[name] = now_;
    return;
  }
  auto it = keys_.find(name);
  // No entry means the press was not recorded, for instance because it was typed into a field or
  // came before the recording, so the release is dropped too.
  if (it == keys_.end()) return;
  const double since = it->second;
  keys_.erase(it);
  // If another step began while the key was held, a single `key` line could not keep the order, so
  // down and up are written apart however short the hold was.
  bool between = std::any_of(steps_.begin(), steps_.end(),
                             [&](const RecordedStep& s) { return s.start > since; });
  if (now_ - since < kKeyTapSeconds && !between) {
    Add({since, now_, "key " + name, kKeyFrames});
  } else {
    Add({since, since, "key " + name + " down", kKeyHalfFrames});
    Add({now_, now_, "key " + name + " up", kKeyHalfFrames});
  }
}

// Typed text is not recorded here; `WatchField` picks up the result from the field itself.
void SessionRecorder::TextTyped(const std::string& utf8) { game_.TextTyped(utf8); }

void SessionRecorder::Focus(bool focused) {
  game_.Focus(focused);
  if (recording_) Add({now_, now_, focused ? "foreground" : "background", kFocusFrames});
}

// Compares the focused field with the one of the last call and writes one `type` line when an edit
// has ended, instead of one line per character.
void SessionRecorder::WatchField() {
  eng::World& w = world();
  eng::World::Scope scope(w);
  auto* events = w.TryGet<eng::EventSystem>();
  eng::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  eng::InputField* focused = selected ? selected->GetComponent<eng::InputField>() : nullptr;
  if (focused && !focused->isFocused()) focused = nullptr;
  if (focused && focused == field_.get()) {
    // Copied on each call, so the last text is still known after the field has lost focus or gone.
    fieldText_ = focused->text;
    return;
  }
  // An edit that ends with the text it began with writes nothing.
  if (inField_ && fieldText_ != fieldStartText_) {
    // The edit ended (or the field went away): what it held then is what was typed.
    double start = fieldSince_;
    if (fieldName_.empty()) {
      Add({start, now_, "# typed " + ScriptWord(fieldText_) + " into a field with no script name",
           0});
    } else {
      // `type` taps the field itself: the tap that focused it goes.
      for (size_t i = steps_.size(); i-- > 0;) {
        const RecordedStep& s = steps_[i];
        // Searches backwards for the newest tap that began no more than a second before the field
        // gained focus.
        if (s.start > fieldSince_ + 1e-9 || fieldSince_ - s.start > 1.0) continue;
        // Tests the start of the line, so both `tap` and `tap-at` match. The `type` step then
        // takes over the tap's start time.
        if (s.line.rfind("tap", 0) != 0) continue;
        start = s.start;
        steps_.erase(steps_.begin() + std::ptrdiff_t(i));
        break;
      }
      Add({start, now_, "type " + ScriptWord(fieldName_) + " " + ScriptWord(fieldText_),
           kTypeFrames});
      if (submittedByReturn_) {
        // `type` leaves the field as a press elsewhere does; Return answers only in the field.
        Add({now_, now_, "tap " + ScriptWord(fieldName_), kKeyFrames});
        Add({now_, now_, "key Return", kKeyFrames});
      }
    }
  }
  submittedByReturn_ = false;
  // Kept apart from `field_`, so that noticing the end of an edit does not depend on the field
  // still being there.
  inField_ = focused != nullptr;
  field_ = focused;
  if (!focused) return;
  fieldSince_ = now_;
  fieldText_ = fieldStartText_ = focused->text;
  auto scopes = play::ScriptScopes(w);
  // Prefers the plain name and tries the path only when that does not find this field. If both
  // fail the name is empty, and the edit can only be noted as a `#` line.
  fieldName_ = NameOf(scopes, focused->gameObject(), false);
  if (fieldName_.empty()) fieldName_ = NameOf(scopes, focused->gameObject(), true);
}

// Turns what the game shows into `expect` lines, so that a replay that drifts away fails at the
// first difference.
void SessionRecorder::WatchAnswers() {
  eng::World::Scope scope(world());
  GameController* gc = GameController::Instance();
  BaseLevel* level = gc ? gc->currentLevel.get() : nullptr;
  if (level != level_.get()) {
    // Another level (or the same one again): the replay must have got there too.
    level_ = level;
    // A new level brings its own starting counts; keeping the old ones could report mistakes that
    // were made elsewhere.
    wrongSeen_ = level ? level->wrongAmount : 0;
    completedSeen_ = level && level->completed();
    if (level) Add({now_, now_, "expect level " + std::to_string(level->ID), 0, true});
    return;
  }
  if (!level) return;
  // The check carries the new total, not the increase: going from 2 to 3 writes `expect wrong 3`.
  // A lower count is only remembered.
  if (level->wrongAmount > wrongSeen_)
    Add({now_, now_, "expect wrong " + std::to_string(level->wrongAmount), 0, true});
  wrongSeen_ = level->wrongAmount;
  // Written when the level changes to completed, not on each later frame.
  if (level->completed() && !completedSeen_) Add({now_, now_, "expect completed", 0, true});
  completedSeen_ = level->completed();
}

// The game steps first and the clock follows, so the watchers see the frame's results and stamp
// them with its end.
void SessionRecorder::Step(float dt) {
  game_.Step(dt);
  if (!recording_) return;
  now_ += dt;
  WatchField();
  WatchAnswers();
}

bool SessionRecorder::PrepareFrame(const eng::Letterbox& box) { return game_.PrepareFrame(box); }
void SessionRecorder::Draw(SDL_Renderer* renderer, const eng::Letterbox& box) {
  game_.Draw(renderer, box);
}
int SessionRecorder::TakeVibration() { return game_.TakeVibration(); }
bool SessionRecorder::QuitRequested() { return game_.QuitRequested(); }
bool SessionRecorder::TextFocused() { return game_.TextFocused(); }
void SessionRecorder::DrawHelp(SDL_Renderer* renderer, const eng::Letterbox& box) {
  // Before launch nothing is drawn.
  if (!game_.game().launched()) return;
  eng::Localization& loc = game_.world().Get<eng::Localization>();
  std::string line = recording_ ? loc.Get(kRecordingTo.key, kRecordingTo.english)
                                : loc.Get(kNotRecording.key, kNotRecording.english);
  // Puts the file name in place of the three characters {0}; a text without them is shown
  // unchanged.
  if (size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, file_);
  game_.DrawHelpText(renderer, box, game_.HelpText() + "\n" + line);
}
void SessionRecorder::ReleaseRenderer(SDL_Renderer* renderer) { game_.ReleaseRenderer(renderer); }

}  // namespace app

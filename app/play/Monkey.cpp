/*
 * Plays a game with random input and stops at the first broken invariant. RunMonkeyCommand parses
 * the arguments and RunMonkey sets up a temporary data folder, a script path and one Monkey. Its
 * Run launches the game, then alternates Event, which rolls dice and returns script lines for the
 * current screen, with Line, which writes a line to the script, executes it through the
 * PlaySession and calls Check. Progress is compared with the best seen so far, and completions are
 * counted from log text. Game state is read inside an eng::World::Scope, so helpers such as Read
 * rely on their caller having opened one.
 */
#include "app/play/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/Commands.h"
#include "app/GameApp.h"
#include "app/play/ObjectFinder.h"
#include "app/play/PlaySession.h"
#include "app/play/ScriptParser.h"
#include "app/record/SessionRecorder.h"
#include "core/BaseLevel.h"
#include "core/DataLevels.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"

namespace fs = std::filesystem;

namespace app::play {

namespace {

// Half sizes, because script points are measured from the canvas centre: x runs from -360 to 360
// and y from -640 to 640.
constexpr float kHalfWidth = 360, kHalfHeight = 640;  // the design canvas

// splitmix64: the same numbers from a seed on every platform and standard library.
class Dice {
 public:
  // The added 1 gives seed 0 a non-zero starting state.
  explicit Dice(unsigned seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    // Only the state advances by the odd constant; the shifts and multiplications scramble a copy,
    // so the state goes through all 64-bit values before it repeats.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Needs hi >= lo, since the span hi - lo + 1 is the divisor. Int(0, 99) takes the remainder by
  // 100, so both ends can come up.
  int Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }  // [lo, hi]
  bool Chance(int percent) { return Int(0, 99) < percent; }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    // The list must not be empty: a size of 0 would make the span zero. Callers test for that
    // first or pick from fixed lists.
    return v[size_t(Int(0, int(v.size()) - 1))];
  }

 private:
  uint64_t state_;
};

std::string Pos(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// Pads for the clock line, so 7 becomes "07" and 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Gives an absolute date and time, so a replay sets the same clock without knowing which jump led
// to it.
std::string ClockLine(const eng::DateTime& t) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%s-%s", t.Year(), TwoDigits(t.Month()).c_str(),
                TwoDigits(t.Day()).c_str());
  return std::string("clock ") + date + " " + TwoDigits(t.Hour()) + ":" + TwoDigits(t.Minute()) +
         ":" + TwoDigits(t.Second());
}

// What a relaunch must keep, and what progress may not lose.
struct Saved {
  // All three values must match across a relaunch. During play hints may fall as well as rise,
  // while unlocked and passed may only grow.
  int hints = 0, unlocked = 0;
  std::set<int> passed;
  bool operator==(const Saved&) const = default;
};

std::string Describe(const Saved& s) {
  std::string out = "hints " + std::to_string(s.hints) + ", unlocked " +
                    std::to_string(s.unlocked) + ", " + std::to_string(s.passed.size()) + " passed";
  return out;
}

// One run from start to end. It keeps a reference to the options, so they must outlive it.
class Monkey {
 public:
  Monkey(const MonkeyOptions& o, std::string dataDir, std::string script)
      : o_(o),
        dice_(o.seed),
        session_(std::move(dataDir), script, /*scratchData=*/true),
        scriptPath_(script) {
    out_.open(script, std::ios::trunc);
    // The completion is noticed through its log text, so rewording that message in the game would
    // silently stop the count.
    sink_ = eng::Debug::AddSink([this](eng::LogLevel, std::string_view text) {
      if (text.find("OnHandleCompleteLevel") != std::string_view::npos) CountCompletion();
    });
  }
  // The sink captures this, so it has to go before the members it writes to are destroyed.
  ~Monkey() { eng::Debug::RemoveSink(sink_); }

  MonkeyResult Run();

 private:
  // Fetched from the app on each call rather than kept, because a relaunch or a quit can change
  // what the app holds.
  eng::World& world() { return *session_.app().world(); }
  bool launched() { return session_.app().launched(); }

  // Writes the line, then runs it; false (with result_.message) when it fails or breaks an
  // invariant.
  bool Line(const std::string& line);
  bool Lines(const std::vector<std::string>& lines) {
    // Stops at the first failing line, leaving the rest of the event unplayed and out of the
    // script.
    for (const auto& l : lines)
      if (!Line(l)) return false;
    return true;
  }
  void Write(const std::string& line) {
    out_ << line << "\n";
    out_.flush();  // a crash still leaves the script up to the line that crashed
    // Comment lines count too, so the number matches the line's place in the script file.
    ++lineNumber_;
  }
  bool Broke(const std::string& invariant, const std::string& found);
  // False, with the message written, when an invariant broke.
  bool Check();
  Saved Read();
  void CountCompletion();

  std::vector<std::string> Event();
  std::vector<eng::Vec2> ObjectPoints();
  std::string NameAt(eng::Vec2 p);
  std::string RandomPoint(bool offScreenToo);
  // Needs levels_ filled, which Run ensures before the first call.
  std::string SomeLevel() { return "start-level " + std::to_string(dice_.Pick(levels_)); }

  const MonkeyOptions& o_;
  Dice dice_;
  PlaySession session_;
  std::string scriptPath_;
  std::ofstream out_;
  int sink_ = -1;
  int lineNumber_ = 0;
  int event_ = 0;
  std::string line_;  // the line running now
  MonkeyResult result_;
  std::vector<int> levels_, catalogue_;

  Saved best_;  // the most progress seen: unlocked never falls, passed flags stay set
  // The level object being counted. Playing the same level again through a new object starts a new
  // count.
  eng::Ref<BaseLevel> completedLevel_;
  int completions_ = 0;
  std::string completionBreak_;
};

// Runs inside the game's own log call, in the middle of a step, so it only notes the problem in
// completionBreak_; the next Check reports it.
void Monkey::CountCompletion() {
  GameController* gc = GameController::Instance();
  BaseLevel* level = gc ? gc->currentLevel.get() : nullptr;
  if (!level) return;
  if (completedLevel_.get() != level) {
    completedLevel_ = eng::Ref<BaseLevel>(level);
    completions_ = 0;
  }
  // Testing for exactly 2 records the repeat once; a third completion leaves the message as it is.
  if (++completions_ == 2 && completionBreak_.empty())
    completionBreak_ = "level " + std::to_string(level->ID) + " posted its completion twice";
}

Saved Monkey::Read() {
  Saved s;
  s.hints = DataManager::Hint();
  s.unlocked = DataManager::GetHighestLevelUnlocked();
  // The catalogue is empty until Run has launched the game, so earlier reads find no passed
  // levels.
  for (int n : catalogue_)
    if (DataManager::GetLevelPassed(n)) s.passed.insert(n);
  return s;
}

// Returns false so that a caller can report and fail in one statement. The message is built before
// Write, which moves lineNumber_ on past the line at fault.
bool Monkey::Broke(const std::string& invariant, const std::string& found) {
  result_.message = "event " + std::to_string(event_) + ", line " + std::to_string(lineNumber_) +
                    " `" + line_ + "`: " + invariant + ": " + found;
  Write("# monkey: " + result_.message);
  return false;
}

// Tests the session after a line and, when all holds, raises the best progress. With no game
// launched there is nothing to read, so it passes.
bool Monkey::Check() {
  if (!launched()) return true;
  eng::World::Scope scope(world());
  if (!completionBreak_.empty()) return Broke("one completion per level object", completionBreak_);
  GameController* gc = GameController::Instance();
  if (!gc) return Broke("a legal game state", "no game controller");
  // Compared as a number, so a value outside the enum's NONE to END_LEVEL range is caught too.
  int state = int(gc->stateGame);
  if (state < int(StateGame::NONE) || state > int(StateGame::END_LEVEL))
    return Broke("a legal game state", "state " + std::to_string(state));
  // NONE is the one state in which a missing level is legal.
  if (gc->stateGame != StateGame::NONE && !gc->currentLevel)
    return Broke("a legal game state", "a game under way without a current level");

  // Compares each pair once: for A, B, A the first entry meets the third and the check fails.
  auto popups = BaseScenes::openPopups(world());
  for (size_t i = 0; i < popups.size(); ++i)
    for (size_t j = i + 1; j < popups.size(); ++j)
      if (popups[i] == popups[j])
        return Broke("no popup twice on the popup stack",
                     popups[i]->gameObject()->name() + " is on it twice");

  Saved now = Read();
  // Hints can be spent, so they are held to a floor of zero and not to their earlier value.
  if (now.hints < 0) return Broke("hints never negative", std::to_string(now.hints) + " hints");
  if (now.unlocked < best_.unlocked)
    return Broke("progress never goes back", "the highest unlocked level fell from " +
                                                 std::to_string(best_.unlocked) + " to " +
                                                 std::to_string(now.unlocked));
  for (int n : best_.passed)
    if (!now.passed.count(n))
      return Broke("progress never goes back",
                   "level " + std::to_string(n) + " is no longer passed");
  // Reached only when nothing went back, so the new values are at least as high as the old ones
  // and become the mark for the next line.
  best_.unlocked = now.unlocked;
  best_.passed.insert(now.passed.begin(), now.passed.end());
  return true;
}

// Parses the line first, launches if the command needs a running game, then writes, executes and
// checks. The write comes before the execution so that the script already holds a line that brings
// the program down.
bool Monkey::Line(const std::string& line) {
  std::vector<ParseError> errors;
  std::vector<ScriptLine> parsed = SplitScript(line, &errors);
  // The text must parse to exactly one line. A failure here is reported without writing the line
  // to the script.
  if (parsed.size() != 1 || !errors.empty()) {
    line_ = line;
    result_.message = "the monkey wrote a line that does not read back: " + line;
    return false;
  }
  // A quit (or a crash of the world) leaves nothing to play on: launch again first.
  for (const auto& c : PlaySession::Commands())
    if (parsed[0].words[0] == c.name && c.when == PlaySession::When::Launched && !launched())
      if (!Line("launch")) return false;

  bool relaunch = parsed[0].words[0] == "relaunch";
  Saved before;
  // Read after the possible launch above, since it needs a world. The scope closes before the
  // relaunch runs, and the later read asks for the world afresh.
  if (relaunch) {
    eng::World::Scope scope(world());
    before = Read();
  }
  // Set only now, because the nested launch above overwrites line_ with its own text.
  line_ = line;
  Write(line);
  // The line was parsed by itself, so it is given its position in the whole script.
  parsed[0].line = lineNumber_;
  if (!session_.Execute(parsed[0]))
    return Broke("the play runner accepts every line", session_.error());
  if (relaunch) {
    eng::World::Scope scope(world());
    Saved after = Read();
    if (!(after == before))
      return Broke("relaunch keeps what was saved",
                   "before: " + Describe(before) + "; after: " + Describe(after));
  }
  return Check();
}

// Walks the active objects depth first and collects the points that lie on the canvas. An object
// outside the canvas adds no point, but its children are still visited.
std::vector<eng::Vec2> Monkey::ObjectPoints() {
  std::vector<eng::Vec2> points;
  std::vector<eng::GameObject*> stack = ScriptScopes(world());
  std::set<eng::GameObject*> seen;
  while (!stack.empty()) {
    eng::GameObject* g = stack.back();
    stack.pop_back();
    // Scopes overlap, as a popup also hangs below some root, so the set keeps an object from being
    // counted twice. Skipping an inactive object skips its subtree.
    if (!g->activeInHierarchy() || !seen.insert(g).second) continue;
    eng::Vec2 p = ScriptPointOf(world(), g);
    if (std::abs(p.x) <= kHalfWidth && std::abs(p.y) <= kHalfHeight) points.push_back(p);
    for (eng::GameObject* c : g->children()) stack.push_back(c);
  }
  return points;
}

// An empty result tells the caller to use coordinates or to drop the candidate.
std::string Monkey::NameAt(eng::Vec2 p) {
  std::string name = ScriptNameAt(world(), p);
  // Only a name the runner finds by itself, and one word that reads back.
  if (name.empty() || name.find_first_of(" \t\"#\\") != std::string::npos) return {};
  return FindScriptObject(ScriptScopes(world()), name) ? name : std::string{};
}

std::string Monkey::RandomPoint(bool offScreenToo) {
  // The wider box merely allows points off the screen: x from -1100 to 1100 still includes the
  // visible -360 to 360.
  int w = offScreenToo ? 1100 : int(kHalfWidth), h = offScreenToo ? 1800 : int(kHalfHeight);
  return Pos(dice_.Int(-w, w), dice_.Int(-h, h));
}

// Chooses the next event and returns its lines without running them, so the scope opened here is
// closed before they execute.
std::vector<std::string> Monkey::Event() {
  if (!launched()) return {"launch"};
  eng::World::Scope scope(world());
  // The limits below are cumulative, in thousandths: under 360 is 36% on objects, 360 to 479 is
  // 12% blind taps, and 970 to 999 leaves 3% for starting a level.
  int roll = dice_.Int(0, 999);
  // Input on objects is most of it; the rest is the device and the app's life around it.
  if (roll < 360) {
    auto points = ObjectPoints();
    if (points.empty()) return {"tap-at " + RandomPoint(false)};
    eng::Vec2 p = dice_.Pick(points);
    std::string name = NameAt(p);
    int kind = dice_.Int(0, 9);
    if (name.empty()) return {"tap-at " + Pos(int(p.x), int(p.y))};
    // Of ten kinds, 0 to 5 tap, 6 to 8 drag and 9 pinches.
    if (kind < 6) return {"tap " + name};
    if (kind < 9) return {"drag " + name + " to " + RandomPoint(dice_.Chance(30))};
    char factor[16];
    // The factor runs from 0.30 to 2.50, so it can shrink or enlarge; a roll of 70 gives 1.00.
    std::snprintf(factor, sizeof factor, "%.2f", 0.3 + double(dice_.Int(0, 220)) / 100);
    return {"pinch " + name + " " + factor};
  }
  if (roll < 480) return {"tap-at " + RandomPoint(dice_.Chance(15))};
  if (roll < 530) {
    // A drag that starts anywhere, on or off the screen.
    return {"press-at " + RandomPoint(dice_.Chance(30)) + " finger 1",
            "move-to-at " + RandomPoint(dice_.Chance(40)) + " finger 1", "release finger 1"};
  }
  if (roll < 580) {
    // Several fingers held at once, moved, and lifted in another order.
    int n = dice_.Int(2, 4);
    std::vector<std::string> lines;
    for (int f = 1; f <= n; ++f)
      lines.push_back("press-at " + RandomPoint(false) + " finger " + std::to_string(f));
    lines.push_back("wait 0." + std::to_string(dice_.Int(1, 9)));
    lines.push_back("move-to-at " + RandomPoint(false) + " finger " +
                    std::to_string(dice_.Int(1, n)));
    // With three fingers the order is press 1, 2, 3, then release 3, 2, 1. All are lifted within
    // the event, so none stays down for the next one.
    for (int f = n; f >= 1; --f) lines.push_back("release finger " + std::to_string(f));
    return lines;
  }
  if (roll < 640) {
    std::vector<eng::InputField*> fields;
    for (eng::GameObject* s : ScriptScopes(world()))
      for (auto* f : s->GetComponentsInChildren<eng::InputField>()) fields.push_back(f);
    std::vector<std::string> names;
    for (auto* f : fields)
      if (std::string n = NameAt(ScriptPointOf(world(), f->gameObject())); !n.empty()) {
        // The name at the field's point may lead the runner to another object, so the object it
        // finds must itself hold an input field or have one below it.
        eng::GameObject* g = FindScriptObject(ScriptScopes(world()), n);
        if (g &&
            (g->GetComponent<eng::InputField>() || g->GetComponentInChildren<eng::InputField>()))
          names.push_back(n);
      }
    // With no field that can be named, the roll turns into a key press instead of a wasted event.
    if (names.empty()) return {"key Escape"};
    // Mixes ordinary answers with awkward ones: a negative number, blanks, non-ASCII letters and a
    // number too large for 64 bits.
    static const std::vector<std::string> kTexts = {
        "", "7", "42", "0", "-1", "hello", "IQ", "Ünïcødé", "  ", "99999999999999999999"};
    return {"type " + dice_.Pick(names) + " " + ScriptWord(dice_.Pick(kTexts))};
  }
  if (roll < 700) return {"key Escape"};
  if (roll < 780)
    return {"wait " + std::to_string(dice_.Int(0, 3)) + "." + std::to_string(dice_.Int(0, 9))};
  if (roll < 810) return {"shake"};
  if (roll < 850) {
    switch (dice_.Int(0, 3)) {
      case 0:
        return {"accel 0 1 0"};  // upside down
      case 1:
        return {"accel 0 -1 0"};  // at rest
      default: {
        char tilt[48];
        // x and y run from -1.00 to 1.00, z only from -0.30 to 0.30. Two of the four rolls end
        // here.
        std::snprintf(tilt, sizeof tilt, "accel %.2f %.2f %.2f", double(dice_.Int(-100, 100)) / 100,
                      double(dice_.Int(-100, 100)) / 100, double(dice_.Int(-30, 30)) / 100);
        return {tilt};
      }
    }
  }
  // The event brings the app back itself, so later events do not play to a paused game.
  if (roll < 880) return {"background", "wait " + std::to_string(dice_.Int(0, 5)), "foreground"};
  if (roll < 900) return {"relaunch"};
  if (roll < 920) {
    eng::Platform* p = world().Singleton<eng::Platform>();
    // Seconds, from a minute and a half to a week ahead, and an hour or a day back. From 23:59:00
    // a jump of 90 gives 00:00:30 on the next day.
    static const std::vector<double> kJumps = {90, 3600, 86400, 7 * 86400, -3600, -86400};
    if (!p || !p->secureClock) return {"wait 1"};
    return {ClockLine(p->secureClock->Now().AddSeconds(dice_.Pick(kJumps)))};
  }
  if (roll < 945) return {std::string("online ") + (dice_.Chance(50) ? "true" : "false")};
  if (roll < 970) {
    static const std::vector<std::string> kVideo = {"ready", "missing", "close-early"};
    return {"video " + dice_.Pick(kVideo)};
  }
  return {SomeLevel()};
}

// Prepares the script and the game, plays the events and leaves passed false on each early return,
// with the reason in the message.
MonkeyResult Monkey::Run() {
  result_.script = scriptPath_;
  if (!out_) {
    result_.message = "cannot write " + scriptPath_;
    return result_;
  }
  // The header records the arguments, so the script itself tells how to repeat the run.
  Write("# quorvel monkey --levels " + std::to_string(o_.firstLevel) + "-" +
        std::to_string(o_.lastLevel) + " --events " + std::to_string(o_.events) + " --seed " +
        std::to_string(o_.seed));
  if (!Line("seed " + std::to_string(o_.seed))) return result_;
  // These come before the launch so that they can shape the starting state. Should one need a
  // running game, Line launches it first.
  for (const auto& l : o_.setup)
    if (!Line(l)) return result_;
  if (!Line("launch")) return result_;
  {
    eng::World::Scope scope(world());
    GameController* gc = GameController::Instance();
    if (gc)
      for (const auto& l : gc->dataLevels().lsLevel) {
        catalogue_.push_back(l.ID);
        if (l.ID >= o_.firstLevel && l.ID <= o_.lastLevel) levels_.push_back(l.ID);
      }
  }
  if (levels_.empty()) {
    result_.message = "no level of the catalogue is in " + std::to_string(o_.firstLevel) + "-" +
                      std::to_string(o_.lastLevel);
    return result_;
  }
  // This extra Check is the first with the catalogue known, so it takes the levels already passed
  // as the baseline before a level is started.
  if (!Check() || !Line(SomeLevel())) return result_;
  // event_ stays 0 during set-up, so a message with event 0 points to a failure before the random
  // input.
  for (event_ = 1; event_ <= o_.events; ++event_) {
    result_.events = event_;
    if (!Lines(Event())) return result_;
  }
  // The replay ends where this run did.
  if (launched()) {
    eng::World::Scope scope(world());
    Saved s = Read();
    // Written but not executed: the values were just read here, and they are for the replay to
    // confirm.
    Write("# the state this run ended in");
    Write("expect hints " + std::to_string(s.hints));
    Write("expect unlocked " + std::to_string(s.unlocked));
  }
  result_.passed = true;
  return result_;
}

// Accepts "3-8" as 3 to 8 and a lone "5" as 5 to 5. "8-3", "0-4" and "1-2-3" give nullopt.
std::optional<std::pair<int, int>> ParseRange(const std::string& text) {
  size_t dash = text.find('-');
  std::string a = text.substr(0, dash), b = dash == std::string::npos ? a : text.substr(dash + 1);
  auto number = [](const std::string& s) -> std::optional<int> {
    // Six digits at most keeps std::stoi within range, and the digit test refuses signs and
    // blanks.
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    return std::stoi(s);
  };
  auto x = number(a), y = number(b);
  if (!x || !y || *x < 1 || *y < *x) return std::nullopt;
  return std::make_pair(*x, *y);
}

// Zero is accepted, signs and blanks are not. With a maximum of 10000000, "10000001" gives
// nullopt.
std::optional<long> ParseCount(const std::string& s, long max) {
  if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  long v = std::stol(s);
  return v <= max ? std::optional<long>(v) : std::nullopt;
}

}  // namespace

MonkeyResult RunMonkey(const MonkeyOptions& options) {
  // Declared before the Monkey, so the folder object outlives the session that uses its path.
  ScratchDataFolder data("quorvel-monkey");
  std::string script =
      (fs::path(options.outDir) / ("monkey_" + std::to_string(options.seed) + ".play")).string();
  if (data.path().empty()) {
    MonkeyResult r;
    r.script = script;
    r.message = "cannot create a temporary data folder";
    return r;
  }
  Monkey monkey(options, data.path(), script);
  return monkey.Run();
}

// Returns 0 when the run passes, 1 when it fails and 2 for bad arguments.
int RunMonkeyCommand(const std::vector<std::string>& args) {
  const char* usage = "usage: quorvel monkey --levels A-B --events N --seed S [--out DIR]\n";
  MonkeyOptions o;
  // Tracks what was given, because the defaults in MonkeyOptions are usable values and could not
  // show that an argument is missing.
  bool levels = false, events = false, seed = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--levels" && a != "--events" && a != "--seed" && a != "--out") {
      std::fprintf(stderr,
                   "quorvel monkey: unknown argument '%s'; accepted: --levels A-B, --events N, "
                   "--seed S, --out DIR\n",
                   a.c_str());
      return 2;
    }
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "quorvel monkey: %s needs a value\n%s", a.c_str(), usage);
      return 2;
    }
    // The next argument is taken as the value whatever it looks like, and the index moves past it.
    // A repeated option overwrites the earlier value.
    const std::string& v = args[++i];
    if (a == "--levels") {
      auto r = ParseRange(v);
      if (!r) {
        std::fprintf(stderr,
                     "quorvel monkey: --levels: expected A-B with 1 <= A <= B, found '%s'\n",
                     v.c_str());
        return 2;
      }
      o.firstLevel = r->first;
      o.lastLevel = r->second;
      levels = true;
    } else if (a == "--events") {
      auto n = ParseCount(v, 10'000'000);
      if (!n) {
        std::fprintf(stderr,
                     "quorvel monkey: --events: expected a count up to 10000000, found '%s'\n",
                     v.c_str());
        return 2;
      }
      // The limit passed to ParseCount keeps the count within int.
      o.events = int(*n);
      events = true;
    } else if (a == "--seed") {
      auto n = ParseCount(v, 4294967295L);
      if (!n) {
        std::fprintf(stderr, "quorvel monkey: --seed: expected a whole number, found '%s'\n",
                     v.c_str());
        return 2;
      }
      o.seed = unsigned(*n);
      seed = true;
    } else {
      o.outDir = v;
    }
  }
  if (!levels || !events || !seed) {
    std::fprintf(stderr, "quorvel monkey: --levels, --events and --seed are needed\n%s", usage);
    return 2;
  }
  // An error here is not reported at once: if the folder cannot be used, opening the script fails
  // and Run says so.
  std::error_code ec;
  fs::create_directories(o.outDir, ec);
  eng::Debug::SetQuiet(true);
  MonkeyResult r = RunMonkey(o);
  if (r.passed) {
    std::printf("PASS %s: %d events, every invariant held\n", r.script.c_str(), r.events);
    return 0;
  }
  std::printf("FAIL %s: %s\n", r.script.c_str(), r.message.c_str());
  return 1;
}

namespace {
// Built during static initialisation, so the command is registered without a call from other code.
CommandRegistrar monkeyCommand(
    {"monkey", "monkey --levels A-B --events N --seed S [--out DIR]",
     "random input over levels A-B, invariants checked after\nevery step; "
     "writes DIR/monkey_S.play, which replays it",
     RunMonkeyCommand});
}

}  // namespace app::play

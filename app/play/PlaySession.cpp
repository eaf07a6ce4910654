/*
 * Drives one game from script lines. Execute looks up the first word in a table, and Run checks
 * the word count and launch state before calling the handler; `expect` goes through Run a second
 * time with its own table. Set-up values gather in setup_ until StartGame launches the game with
 * them, and the game then advances only by the frames that commands ask for. Handlers report
 * trouble through Fail or the errors held in Args, and Execute turns either into a false result.
 */
#include "app/play/PlaySession.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

#include "app/GameApp.h"
#include "app/LevelStart.h"
#include "app/shot/Screenshot.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"

namespace app::play {

namespace {
// For `expect`, whose forms set their own limits in a second table.
constexpr size_t kAnyWords = std::numeric_limits<size_t>::max();
using When = PlaySession::When;

// Matches the whole name exactly and returns null if there is none. The row belongs to a static
// table, so running_ can keep pointing at it.
const PlaySession::Command* Find(std::span<const PlaySession::Command> table,
                                 const std::string& name) {
  for (const auto& c : table)
    if (name == c.name) return &c;
  return nullptr;
}
}  // namespace

// Every play-script command; a new one is a handler and a row here.
std::span<const PlaySession::Command> PlaySession::Commands() {
  using S = PlaySession;
  // Word counts include the command itself: `clock` takes 3 because date and time are separate
  // words, and `press` takes up to 4 because `finger K` adds two. A handler marked Any must cope
  // with a game that isn't launched yet, as StartLevel does by launching it.
  static const Command kCommands[] = {
      // Set-up.
      {"pref-int", When::BeforeLaunch, 3, 3, "pref-int KEY N", &S::PrefInt},
      {"pref-float", When::BeforeLaunch, 3, 3, "pref-float KEY X", &S::PrefFloat},
      {"pref-string", When::BeforeLaunch, 3, 3, "pref-string KEY TEXT", &S::PrefString},
      {"remote", When::Any, 3, 3, "remote KEY VALUE", &S::Remote},
      {"analytics", When::BeforeLaunch, 2, 2, "analytics ready|unavailable", &S::Analytics},
      {"clock", When::Any, 3, 3, "clock YYYY-MM-DD HH:MM:SS", &S::Clock},
      {"device-clock", When::BeforeLaunch, 3, 3, "device-clock YYYY-MM-DD HH:MM:SS",
       &S::DeviceClock},
      {"device-language", When::BeforeLaunch, 2, 2, "device-language NAME", &S::DeviceLanguage},
      {"online", When::Any, 2, 2, "online true|false", &S::Online},
      {"device-volume", When::Any, 2, 3, "device-volume N [MAX]", &S::DeviceVolume},
      {"video", When::Any, 2, 2, "video ready|missing|close-early", &S::Video},
      {"update-server", When::BeforeLaunch, 2, 2, "update-server JSON", &S::UpdateServer},
      {"app-open", When::BeforeLaunch, 2, 3, "app-open ready|missing|fail [SECONDS]", &S::AppOpen},
      {"seed", When::BeforeLaunch, 2, 2, "seed N", &S::Seed},
      // Running.
      {"launch", When::Any, 1, 1, "launch", &S::Launch},
      {"relaunch", When::Launched, 1, 1, "relaunch", &S::Relaunch},
      {"start-level", When::Any, 2, 2, "start-level N", &S::StartLevel},
      {"wait", When::Launched, 2, 2, "wait SECONDS", &S::Wait},
      {"background", When::Launched, 1, 1, "background", &S::Background},
      {"foreground", When::Launched, 1, 1, "foreground", &S::Foreground},
      // Input.
      {"tap", When::Launched, 2, 2, "tap NAME", &S::Tap},
      {"tap-at", When::Launched, 3, 3, "tap-at X Y", &S::TapAt},
      {"drag", When::Launched, 4, 5, "drag NAME to NAME | drag NAME to X Y | drag NAME by DX DY",
       &S::Drag},
      {"press", When::Launched, 2, 4, "press NAME [finger K]", &S::Press},
      {"press-at", When::Launched, 3, 5, "press-at X Y [finger K]", &S::PressAt},
      {"move-to", When::Launched, 2, 4, "move-to NAME [finger K]", &S::MoveToObject},
      {"move-to-at", When::Launched, 3, 5, "move-to-at X Y [finger K]", &S::MoveToAt},
      {"release", When::Launched, 1, 3, "release [finger K]", &S::Release},
      {"pinch", When::Launched, 3, 3, "pinch NAME FACTOR", &S::Pinch},
      {"type", When::Launched, 3, 3, "type NAME TEXT", &S::Type},
      {"key", When::Launched, 2, 3, "key NAME [down|up]", &S::Key},
      {"accel", When::Launched, 4, 4, "accel X Y Z", &S::Accel},
      {"shake", When::Launched, 1, 1, "shake", &S::Shake},
      // Checks; each `expect` form has its own row in ExpectForms().
      {"expect", When::Any, 1, kAnyWords, "expect WHAT ...", &S::Expect},
      {"screenshot", When::Launched, 2, 2, "screenshot FILE.png", &S::TakeScreenshot},
  };
  return kCommands;
}

PlaySession::PlaySession(std::string dataDir, std::string scriptPath, bool scratchData)
    : dataDir_(std::move(dataDir)), scriptPath_(std::move(scriptPath)) {
  GameAppOptions o;
  o.dataDir = dataDir_;
  o.scripted = true;
  o.scratchData = scratchData;
  app_ = std::make_unique<GameApp>(o);
  // Keeps only what is logged while the game is launched. The callback holds this, so it must be
  // removed before the session is gone.
  logSink_ = eng::Debug::AddSink([this](eng::LogLevel, std::string_view text) {
    if (app_ && app_->launched()) log_.emplace_back(text);
  });
}

PlaySession::~PlaySession() {
  // The game goes first, while the sink is still registered. reset() empties the pointer before it
  // deletes the game, so lines logged during the teardown fail the sink's app_ test and are
  // dropped.
  app_.reset();
  eng::Debug::RemoveSink(logSink_);
}

// Clears the previous error first, so the result speaks for this line alone.
bool PlaySession::Execute(const ScriptLine& line) {
  error_.clear();
  if (line.words.empty()) {
    Fail("expected a command, found an empty line");
    return false;
  }
  const Command* c = Find(Commands(), line.words[0]);
  if (!c) {
    Fail("unknown command '" + line.words[0] + "'");
    return false;
  }
  Args args(line);
  // Game code reads its world's store and devices through World::Current().
  std::optional<eng::World::Scope> scope;
  // Tested before the command runs, so set-up commands and `launch` itself run without a scope.
  // The scope lasts until this method returns.
  if (app_->launched()) scope.emplace(*app_->world());
  Run(*c, c->name, args);
  // A value that can't be parsed leaves its error in Args. Raising it here lets a handler simply
  // return when it gets an empty value.
  if (args.failed()) Fail(args.error());
  return error_.empty();
}

// The checks run in this order so that a handler sees only a line of the right length in the right
// state. The name is passed apart from the row so that messages can say `expect level` and not
// just `level`.
void PlaySession::Run(const Command& c, const std::string& what, Args& a) {
  if (!a.Count(c.minWords, c.maxWords, c.usage)) return;
  if (c.when == When::Launched && !RequireLaunched(what)) return;
  if (c.when == When::BeforeLaunch && !RequireNotLaunched(what)) return;
  // Kept for FailUsage. For an `expect` line it ends up as the form's row, so the usage quoted is
  // that form's.
  running_ = &c;
  (this->*c.run)(a);
}

void PlaySession::FailUsage(const std::string& found) {
  Fail(std::string("expected `") + running_->usage + "`, found " + found);
}

void PlaySession::Expect(Args& a) {
  // The `expect` row lets a lone word through, so word 1 must be checked before it is read.
  if (a.size() < 2) return Fail("expected `expect WHAT ...`, found nothing after expect");
  const std::string& what = a.word(1);
  if (const Command* form = Find(ExpectForms(), what)) return Run(*form, "expect " + what, a);
  std::string forms;
  auto all = ExpectForms();
  // Joins the names with commas and puts `or` before the last: three names a, b and c come out as
  // a, b or c.
  for (size_t i = 0; i < all.size(); ++i)
    forms += std::string(i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + all[i].name;
  Fail("expected `expect` of " + forms + "; found '" + what + "'");
}

bool PlaySession::RequireLaunched(const std::string& what) {
  if (app_->launched()) return true;
  Fail("expected `launch` before `" + what + "`");
  return false;
}

bool PlaySession::RequireNotLaunched(const std::string& what) {
  if (!app_->launched()) return true;
  Fail("`" + what + "` is set-up: it goes before `launch`");
  return false;
}

void PlaySession::Frames(float seconds) {
  // Rounds to the nearest frame, so a tiny error in the division doesn't lose one, and runs at
  // least one frame, which Background and Foreground rely on by passing 0.
  int n = std::max(1, int(std::lround(seconds / kFrame)));
  for (int i = 0; i < n && app_->launched(); ++i) app_->Frame(kFrame);
}

void PlaySession::Frame() { app_->Frame(kFrame); }

// Null until the game is launched, as the platform belongs to its world.
eng::Platform* PlaySession::platform() {
  return app_->launched() ? app_->world()->Singleton<eng::Platform>() : nullptr;
}

// The common path of launch, relaunch and start-level. The log is emptied so that `expect log`
// sees this game only, and the seed is set before the launch, not after it.
void PlaySession::StartGame() {
  log_.clear();
  fingers_.clear();  // a new game has no finger down
  app_->SetSeed(setup_.seed);
  app_->Launch(MakePlatform());
  ApplyVideo();
}

void PlaySession::Launch(Args&) {
  if (app_->launched()) return Fail("the game is already launched");
  StartGame();
}

void PlaySession::Relaunch(Args&) {
  // The devices carry on: the clocks from where they are now.
  if (eng::Platform* p = platform()) {
    // Read before Quit, since platform() gives null once the game is no longer launched.
    setup_.clockTicks = p->secureClock->Now().Ticks();
    int64_t device = p->deviceClock->Now().Ticks();
    // The device clock is stored only when it differs from the secure clock; 0 marks that the two
    // agree.
    setup_.deviceClockTicks = device != setup_.clockTicks ? device : 0;
  }
  app_->Quit();
  StartGame();
}

void PlaySession::StartLevel(Args& a) {
  auto n = a.Int(1, "N");
  if (!n) return;
  if (*n < 1) return Fail("expected a level number of 1 or more, found " + a.word(1));
  // Makes a separate `launch` line unnecessary; a game already running is kept as it is.
  if (!app_->launched()) StartGame();
  // Past the catalogue the controller itself falls back to level 1, as the game does.
  std::string why;
  if (!StartLevelFromSelect(*app_->world(), *n, &why)) return Fail(why);
  Frame();
}

void PlaySession::Wait(Args& a) {
  auto s = a.Number(1, "SECONDS");
  if (!s) return;
  // The upper limit is one day in seconds. A wait of 0 is allowed and still runs one frame.
  if (*s < 0 || *s > 86400)
    return Fail("expected SECONDS from 0 to 86400 (use `clock` to jump further), found " +
                a.word(1));
  Frames(float(*s));
}

void PlaySession::Background(Args&) {
  // The frame after the switch gives the game a step in its new state before the next line runs.
  app_->SetPaused(true);
  Frames(0);
}

void PlaySession::Foreground(Args&) {
  app_->SetPaused(false);
  Frames(0);
}

void PlaySession::TakeScreenshot(Args& a) {
  std::filesystem::path file(a.word(1));
  // The comparison minds case, so a name ending in .PNG is refused.
  if (file.extension() != ".png") return Fail("expected a FILE.png, found '" + a.word(1) + "'");
  std::string error;
  if (!app::Screenshot(*app_->world(), file.string(), 720, 1280, &error))
    Fail("expected to write " + file.string() + ", found: " + error);
}

}  // namespace app::play

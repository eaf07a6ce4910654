// Kills the headless game with SIGKILL at seeded random instants while it plays scripts that
// pass levels and spend hints, all in one data folder, and after each kill checks that the
// preference store opens intact and that no acknowledged progress was lost or went back.
//   crash_kill QUORVEL [--trials N] [--seed S] SCRIPT...
// A script named level_NNN*.play acknowledges level NNN as passed when the runner prints its
// PASS line. Exits 0 when every check holds, 1 with the failures listed otherwise.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

int g_failures = 0;

void Failure(const std::string& what) {
  std::printf("FAIL %s\n", what.c_str());
  ++g_failures;
}

// What one run of the game printed, and whether it ran to its end.
struct Run {
  std::vector<std::string> lines;  // complete lines only
  bool killed = false;
  int exitCode = -1;
};

// When a run is killed: `seconds` after it has printed `lines` lines (so the kills fall within a
// run whatever the machine's speed). Never when `lines` is negative.
struct KillAt {
  int lines = -1;
  double seconds = 0;
};

// Runs QUORVEL play --keep-going --data-dir DIR SCRIPT... and kills it as `at` says.
Run PlayOnce(const std::string& quorvel, const std::string& dataDir,
             const std::vector<std::string>& scripts, KillAt at) {
  Run run;
  std::vector<std::string> args = {quorvel, "play", "--keep-going", "--data-dir", dataDir};
  args.insert(args.end(), scripts.begin(), scripts.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) {
    Failure("cannot make a pipe");
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, quorvel.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    Failure("cannot start " + quorvel);
    return run;
  }

  Clock::time_point start = Clock::now();
  std::string pending;
  bool open = true;
  while (open) {
    int wait = -1;
    if (at.lines >= 0 && !run.killed && static_cast<int>(run.lines.size()) >= at.lines) {
      const double left = at.seconds - std::chrono::duration<double>(Clock::now() - start).count();
      if (left <= 0) {
        kill(pid, SIGKILL);
        run.killed = true;
      } else {
        wait = static_cast<int>(left * 1000) + 1;
      }
    }
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, wait) <= 0) continue;  // the deadline, or a signal
    char buf[4096];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) {
      open = false;
      break;
    }
    pending.append(buf, static_cast<size_t>(n));
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
      run.lines.push_back(pending.substr(0, nl));
      pending.erase(0, nl + 1);
      if (static_cast<int>(run.lines.size()) == at.lines) start = Clock::now();
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A kill that came after the game had printed its last line still counts as a finished run.
  if (WIFEXITED(status)) {
    run.killed = false;
    run.exitCode = WEXITSTATUS(status);
  }
  return run;
}

// The progress the store holds.
struct Progress {
  std::set<int> passed;
  int highestUnlocked = 0;
  int hints = 0;
};

// Opens the store as the game does; false, with the failure said, when it is not intact.
bool ReadStore(const std::string& file, const std::vector<int>& levels, Progress& p,
               const std::string& when) {
  sqlite3* db = nullptr;
  std::string check;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] ? values[0] : "";
          return 0;
        },
        &check, nullptr);
  else
    check = sqlite3_errmsg(db);
  sqlite3_close(db);
  if (check != "ok") {
    Failure(when + ": integrity_check of " + file + " says '" + check + "'");
    return false;
  }

  std::vector<std::string> errors;
  const int sink = eng::Debug::AddSink([&](eng::LogLevel level, std::string_view text) {
    if (level == eng::LogLevel::Error) errors.emplace_back(text);
  });
  {
    eng::PreferenceStore store(file);
    if (store.inMemory()) errors.push_back("the store fell back to memory");
    for (int level : levels)
      if (store.GetInt(StringHelper::LEVEL_PASSED + std::to_string(level)) == 1)
        p.passed.insert(level);
    p.highestUnlocked = store.GetInt(StringHelper::HIGHEST_LEVEL_UNLOCKED, 1);
    p.hints = store.GetInt(StringHelper::HINT, 0);
  }
  eng::Debug::RemoveSink(sink);
  for (const std::string& e : errors) Failure(when + ": opening the store: " + e);
  return errors.empty();
}

int LevelOf(const std::string& script) {
  static const std::regex name(R"(level_0*([0-9]+)[^/]*\.play$)");
  std::smatch m;
  return std::regex_search(script, m, name) ? std::stoi(m[1]) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string quorvel;
  std::vector<std::string> scripts;
  int trials = 30;
  unsigned seed = 24;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--trials" && i + 1 < argc) {
      trials = std::atoi(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (quorvel.empty()) {
      quorvel = a;
    } else {
      scripts.push_back(a);
    }
  }
  if (quorvel.empty() || scripts.empty() || trials < 1) {
    std::fprintf(stderr, "usage: crash_kill QUORVEL [--trials N] [--seed S] SCRIPT...\n");
    return 2;
  }
  eng::Debug::SetQuiet(true);
  std::vector<int> levels;
  for (const std::string& s : scripts)
    if (int level = LevelOf(s)) levels.push_back(level);

  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "quorvel-crash-kill-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "crash_kill: cannot make a scratch folder\n");
    return 1;
  }
  const std::string dataDir = pattern;
  const std::string file = (fs::path(dataDir) / "preferences.db").string();

  // A first whole run, timed: a kill comes after a random number of the scripts have passed,
  // within about one script's time.
  Clock::time_point start = Clock::now();
  Run first = PlayOnce(quorvel, dataDir, scripts, {});
  const double perScript = std::chrono::duration<double>(Clock::now() - start).count() /
                           static_cast<double>(scripts.size());
  if (first.exitCode != 0) Failure("the first run, unkilled, did not pass every script");

  std::mt19937 dice(seed);
  std::uniform_int_distribution<int> lines(0, static_cast<int>(scripts.size()) - 1);
  std::uniform_real_distribution<double> seconds(0, perScript);
  Progress before;
  ReadStore(file, levels, before, "after the first run");
  int kills = 0, t = 1;
  for (; t <= trials && g_failures == 0; ++t) {
    KillAt at;
    at.lines = lines(dice);
    at.seconds = seconds(dice);
    Run run = PlayOnce(quorvel, dataDir, scripts, at);
    kills += run.killed;
    const std::string when = "trial " + std::to_string(t) + " (seed " + std::to_string(seed) +
                             ", killed " + std::to_string(at.seconds) + " s after line " +
                             std::to_string(at.lines) + ")";
    // Every restart plays on from what was saved; a script failing means it did not.
    std::set<int> acked;
    for (const std::string& line : run.lines) {
      if (line.rfind("FAIL ", 0) == 0) Failure(when + ": " + line);
      if (line.rfind("PASS ", 0) == 0)
        if (int level = LevelOf(line.substr(5))) acked.insert(level);
    }
    Progress now;
    if (!ReadStore(file, levels, now, when)) break;
    for (int level : acked)
      if (!now.passed.count(level))
        Failure(when + ": level " + std::to_string(level) +
                " was acknowledged as passed, but the store lost it");
    for (int level : before.passed)
      if (!now.passed.count(level))
        Failure(when + ": level " + std::to_string(level) + " was passed before, not any more");
    if (now.highestUnlocked < before.highestUnlocked)
      Failure(when + ": the highest unlocked level went back from " +
              std::to_string(before.highestUnlocked) + " to " +
              std::to_string(now.highestUnlocked));
    if (now.hints < 0) Failure(when + ": " + std::to_string(now.hints) + " hints");
    before = now;
  }
  // And it always starts again: a last run plays every script to its end.
  if (g_failures == 0 && PlayOnce(quorvel, dataDir, scripts, {}).exitCode != 0)
    Failure("the last run, unkilled, did not pass every script");

  fs::remove_all(dataDir, ec);
  std::printf("%d trials, %d of them killed before the end, %d failures\n", t - 1, kills,
              g_failures);
  return g_failures == 0 ? 0 : 1;
}

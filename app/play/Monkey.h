#pragma once
// `quorvel monkey`: random input through the play runner's own commands, with the game's
// invariants checked after every line. The run is written as a play script, so a failure is a
// reproducer that `quorvel play` replays.
#include <string>
#include <vector>

namespace app::play {

struct MonkeyOptions {
  int firstLevel = 1, lastLevel = 1;  // catalogue levels it starts
  int events = 100;
  unsigned seed = 1;
  std::string outDir = ".";        // DIR/monkey_SEED.play
  std::vector<std::string> setup;  // set-up lines before `launch` (a starting state for tests)
};

struct MonkeyResult {
  bool passed = false;
  int events = 0;       // events played (the failing one included)
  std::string script;   // the play script written
  std::string message;  // on failure: the step, the script line and what broke
};

MonkeyResult RunMonkey(const MonkeyOptions& options);
int RunMonkeyCommand(const std::vector<std::string>& args);

}  // namespace app::play

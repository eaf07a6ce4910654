/*
 * Turns the command line into a list of script files, runs each in a session of its own and sums
 * up the results. A file is split into lines first, then the lines are executed in order until one
 * fails, with parse errors held back until the run reaches their place. Each file yields one PASS
 * or FAIL line, and the exit code is 0 when nothing failed, 1 after a failure and 2 for a wrong
 * command line.
 */
#include "app/play/PlayRunner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/Commands.h"
#include "app/GameApp.h"
#include "app/play/PlaySession.h"
#include "app/play/ScriptParser.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace app::play {

namespace {

// Sorts one input into files to run or names not found. A file named outright is taken whatever
// its extension; inside a folder only .play files count.
void CollectScripts(const fs::path& p, std::vector<std::string>& out,
                    std::vector<std::string>& missing) {
  std::error_code ec;
  if (fs::is_directory(p, ec)) {
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(p, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file() && it->path().extension() == ".play")
        found.push_back(it->path().string());
    // Directory iteration has no fixed order, so sorting makes runs repeatable. Only this folder's
    // files are sorted, and the inputs keep their command-line order.
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
  } else if (fs::is_regular_file(p, ec)) {
    out.push_back(p.string());
  } else {
    missing.push_back(p.string());
  }
}

}  // namespace

FileResult RunPlayFile(const std::string& path, const PlayOptions& options) {
  FileResult r;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.message = "cannot read the file";
    return r;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<ParseError> errors;
  // Errors don't stop the run here, so the good lines ahead of a bad one still execute.
  std::vector<ScriptLine> lines = SplitScript(ss.str(), &errors);

  // A private empty folder per file, removed afterwards; a --data-dir folder is kept, and synced
  // as the player's own would be.
  std::optional<ScratchDataFolder> scratch;
  if (options.dataDir.empty()) scratch.emplace("quorvel-play");
  const std::string dataDir = scratch ? scratch->path() : options.dataDir;
  if (dataDir.empty()) {
    r.message = "cannot create a temporary data folder";
    return r;
  }
  // Declared after scratch, so it is destroyed first: the game is gone before its temporary folder
  // is removed.
  PlaySession session(dataDir, path, /*scratchData=*/scratch.has_value());
  size_t nextError = 0;
  for (const ScriptLine& line : lines) {
    // A line that could not be read fails when the run reaches it.
    if (nextError < errors.size() && errors[nextError].line <= line.line) {
      r.line = errors[nextError].line;
      r.message = errors[nextError].message;
      return r;
    }
    if (!session.Execute(line)) {
      r.line = line.line;
      r.message = session.error();
      return r;
    }
  }
  // Catches an error that lies after the last readable line, which the loop never reaches.
  if (nextError < errors.size()) {
    r.line = errors[nextError].line;
    r.message = errors[nextError].message;
    return r;
  }
  r.passed = true;
  return r;
}

int RunPlayCommand(const std::vector<std::string>& args) {
  PlayOptions options;
  std::vector<std::string> inputs;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data-dir") {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "quorvel play: --data-dir needs a folder\n");
        return 2;
      }
      // Steps past the folder too, so it isn't taken for a script.
      options.dataDir = args[++i];
    } else if (a == "--keep-going") {
      options.keepGoing = true;
    } else if (a == "--verbose") {
      options.verbose = true;
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr,
                   "quorvel play: unknown option '%s'; accepted: --data-dir DIR, --keep-going, "
                   "--verbose\n",
                   a.c_str());
      return 2;
    } else {
      inputs.push_back(a);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: quorvel play [--data-dir DIR] [--keep-going] FILE...\n");
    return 2;
  }
  std::vector<std::string> files, missing;
  for (const auto& in : inputs) CollectScripts(in, files, missing);

  eng::Debug::SetQuiet(!options.verbose);
  eng::Debug::SetVerbose(options.verbose);
  int passed = 0, failed = 0;
  for (const auto& m : missing) {
    std::printf("FAIL %s:0: expected a play script, found no such file\n", m.c_str());
    ++failed;
  }
  for (const auto& f : files) {
    // Missing inputs are already counted as failed, so without --keep-going one of them keeps the
    // scripts from running.
    if (failed > 0 && !options.keepGoing) break;
    FileResult r = RunPlayFile(f, options);
    if (r.passed) {
      std::printf("PASS %s\n", f.c_str());
      ++passed;
    } else {
      std::printf("FAIL %s:%d: %s\n", f.c_str(), r.line, r.message.c_str());
      ++failed;
    }
    // Shows each result as soon as it is known, even when the output goes to a pipe.
    std::fflush(stdout);
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

namespace {
// Built during static initialisation, which registers the command without an explicit call.
CommandRegistrar playCommand({"play", "play [--data-dir DIR] [--keep-going] FILE...",
                              "run play scripts headless (folders: every *.play inside)",
                              RunPlayCommand});
}

}  // namespace app::play

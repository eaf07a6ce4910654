#pragma once
// `quorvel play`: runs play scripts headless, one fresh game per file.
#include <string>
#include <vector>

namespace app::play {

struct PlayOptions {
  std::string dataDir;     // empty: a fresh temporary folder per file
  bool keepGoing = false;  // run every file even after one failed
  bool verbose = false;    // echo the developer log
};

struct FileResult {
  bool passed = false;
  int line = 0;         // failing line
  std::string message;  // what was expected, what was found
};

FileResult RunPlayFile(const std::string& path, const PlayOptions& options);
// Runs the files (directories are searched for *.play), prints PASS/FAIL lines and the totals.
int RunPlayCommand(const std::vector<std::string>& args);

}  // namespace app::play

#pragma once
// Command-line front door of the `quorvel` executable.
#include <functional>
#include <string>
#include <vector>

namespace app {

struct Command {
  std::string name;
  std::string usage;    // "play [--data-dir DIR] [--keep-going] FILE..."
  std::string summary;  // one line for --help
  std::function<int(const std::vector<std::string>& args)> run;
};

// Commands register themselves from their own source files.
struct CommandRegistrar {
  explicit CommandRegistrar(Command c);
};

const std::vector<Command>& AllCommands();
void PrintHelp();
int RunCommandLine(const std::vector<std::string>& args);

}  // namespace app

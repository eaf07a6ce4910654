#include "app/Commands.h"

#include <algorithm>
#include <cstdio>

#include "core/Version.h"

namespace app {
namespace {
std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}
}  // namespace

CommandRegistrar::CommandRegistrar(Command c) {
  auto& r = Registry();
  r.push_back(std::move(c));
  std::sort(r.begin(), r.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
}

const std::vector<Command>& AllCommands() { return Registry(); }

void PrintHelp() {
  std::printf("Quorvel IQ Challenge %s\n\n", game::kGameVersion);
  std::printf("usage: quorvel [--data-dir DIR]              open the game window\n");
  std::printf("       quorvel COMMAND [ARGS...]\n\ncommands:\n");
  for (const auto& c : AllCommands()) std::printf("  %-58s %s\n", c.usage.c_str(), c.summary.c_str());
  std::printf("  %-58s %s\n", "--help", "show this help");
  std::printf("  %-58s %s\n", "--version", "print the version");
}

int RunCommandLine(const std::vector<std::string>& args) {
  if (!args.empty()) {
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || first == "help") {
      PrintHelp();
      return 0;
    }
    if (first == "--version") {
      std::printf("%s\n", game::kGameVersion);
      return 0;
    }
    for (const auto& c : AllCommands()) {
      if (c.name == first && c.run) return c.run({args.begin() + 1, args.end()});
    }
    bool option = first.rfind("--", 0) == 0;
    if (!option || first != "--data-dir") {
      std::fprintf(stderr, "quorvel: unknown %s '%s'\n", option ? "option" : "command", first.c_str());
      std::fprintf(stderr, "accepted: ");
      for (const auto& c : AllCommands()) std::fprintf(stderr, "%s, ", c.name.c_str());
      std::fprintf(stderr, "--data-dir DIR, --help, --version (see quorvel --help)\n");
      return 2;
    }
  }
  // No command: the desktop window.
  for (const auto& c : AllCommands()) {
    if (c.name == "window") return c.run(args);
  }
  std::fprintf(stderr, "quorvel: this build has no game window yet; see quorvel --help\n");
  return 1;
}

}  // namespace app

/*
 * Commands gather in one shared list, sorted by name, that both the help text and the dispatcher
 * read. RunCommandLine answers the help and version words first, then looks for a command of that
 * name, and otherwise hands over to the window command if one is registered. It returns the
 * command's own exit code, 2 for a word it does not know, and 1 when there is no window command.
 */
#include "app/Commands.h"

#include <algorithm>
#include <cstdio>

#include "core/Version.h"

namespace app {
namespace {
// A static inside the function is built on first use, so registrars in other source files can add
// to it whatever order static objects are constructed in.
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
  // Usage and summary may run over several lines ('\n'); a usage too long for its column puts
  // the summary under it.
  constexpr size_t kColumn = 58;
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    for (size_t at = 0;;) {
      size_t nl = text.find('\n', at);
      // A length of npos takes the rest of the text. Even an empty string gives one empty line, so
      // the result has at least one entry.
      out.push_back(text.substr(at, nl == std::string::npos ? nl : nl - at));
      if (nl == std::string::npos) return out;
      at = nl + 1;
    }
  };
  for (const auto& c : AllCommands()) {
    std::vector<std::string> usage = lines(c.usage), summary = lines(c.summary);
    size_t u = 0, s = 0;
    for (; u < usage.size(); ++u) {
      // A usage line of exactly 58 characters still shares its row; at 59 it stands alone and its
      // summary waits for the next row.
      bool fits = usage[u].size() <= kColumn && s < summary.size();
      if (fits)
        std::printf("  %-*s %s\n", int(kColumn), usage[u].c_str(), summary[s++].c_str());
      else
        std::printf("  %s\n", usage[u].c_str());
    }
    for (; s < summary.size(); ++s)
      std::printf("  %-*s %s\n", int(kColumn), "", summary[s].c_str());
  }
  // The 58 here repeats kColumn by hand, so the two have to change together.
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
    // Only --data-dir gets past this point, because it belongs to the window command.
    if (!option || first != "--data-dir") {
      std::fprintf(stderr, "quorvel: unknown %s '%s'\n", option ? "option" : "command",
                   first.c_str());
      std::fprintf(stderr, "accepted: ");
      for (const auto& c : AllCommands()) std::fprintf(stderr, "%s, ", c.name.c_str());
      std::fprintf(stderr, "--data-dir DIR, --help, --version (see quorvel --help)\n");
      return 2;
    }
  }
  // No command: the desktop window.
  for (const auto& c : AllCommands()) {
    // The arguments go on whole, with --data-dir still first, whereas a named command gets them
    // without its name.
    if (c.name == "window") return c.run(args);
  }
  std::fprintf(stderr, "quorvel: this build has no game window yet; see quorvel --help\n");
  return 1;
}

}  // namespace app

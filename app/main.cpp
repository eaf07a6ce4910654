// Entry point: picks the command and hands over to it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/Commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::RunCommandLine(args);
}

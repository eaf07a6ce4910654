#pragma once
// Running the built `quorvel` executable from a test, and reading back what it drew.
#include <SDL2/SDL_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "engine/render/Pixels.h"

namespace qvtest {

inline std::string QuorvelBinary() { return std::string(QV_BINARY_DIR) + "/quorvel"; }

// Runs `env ENV quorvel ARGS` through the shell, stdout and stderr into `output`; returns the
// exit status (-1 when it did not exit normally).
inline int RunQuorvel(const std::string& args, std::string* output = nullptr,
                      const std::string& env = "") {
  std::string cmd = "env " + env + " '" + QuorvelBinary() + "' " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::string out;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = ::pclose(p);
  if (output) *output = out;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The PNG in ARGB8888, or null.
inline eng::SurfacePtr LoadPicture(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return nullptr;
  eng::SurfacePtr argb = eng::ToArgb(s);
  SDL_FreeSurface(s);
  return argb;
}

}  // namespace qvtest

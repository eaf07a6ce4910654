#pragma once
// One play script's run: a fresh game, its scripted devices, and the commands that drive it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/play/ScriptParser.h"

namespace app {
class GameApp;
}

namespace app::play {

class PlaySession {
 public:
  PlaySession(std::string dataDir, std::string scriptPath);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Runs one line; false with `error()` set when it fails.
  bool Execute(const ScriptLine& line);
  const std::string& error() const { return error_; }

 private:
  using Handler = std::function<void(Args&)>;
  void Register();
  void On(const char* name, Handler h) { handlers_[name] = std::move(h); }
  void Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }
  bool RequireLaunched(const char* what);
  bool RequireNotLaunched(const char* what);
  void Frames(float seconds);

  std::string dataDir_, scriptPath_;
  std::unique_ptr<GameApp> app_;
  std::map<std::string, Handler> handlers_;
  std::string error_;
  std::vector<std::string> log_;  // developer log since launch
  int logSink_ = -1;
};

}  // namespace app::play

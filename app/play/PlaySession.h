#pragma once
// One play script's run: a fresh game, its scripted devices, and the commands that drive it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/play/ScriptParser.h"
#include "engine/core/Math.h"

namespace app {
class GameApp;
}
namespace eng {
struct Platform;
class GameObject;
class InputFeed;
}  // namespace eng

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
  GameApp& app() { return *app_; }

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

  // What set-up commands chose; applied to the devices of every launch.
  struct Setup {
    int64_t clockTicks = 0, deviceClockTicks = 0;  // 0: the default time
    std::string deviceLanguage = "English";
    bool online = true;
    std::string video = "ready";
    std::string appOpen = "ready";  // the app-open ad at launch: ready, missing or fail
    double appOpenSeconds = 0;      // how long a shown one stays up
    bool analyticsReady = true;
    std::map<std::string, std::string> remote;
    bool hasUpdateServer = false;
    std::string updateServer;
    unsigned seed = 1;
  } setup_;
  std::unique_ptr<eng::Platform> MakePlatform();
  eng::Platform* platform();
  void ApplyVideo();
  void StartGame();

  // Input through the game's own event path.
  eng::GameObject* Target(Args& a, size_t i);
  std::vector<eng::GameObject*> Scopes();
  eng::Vec2 CanvasPointOf(eng::GameObject* g);
  eng::Vec2 ToScreen(eng::Vec2 canvas);
  void Down(int finger, eng::Vec2 canvas);
  void MoveTo(int finger, eng::Vec2 canvas, float seconds);
  void Up(int finger);
  void Frame();
  eng::InputFeed& Feed();
  std::map<int, eng::Vec2> fingers_;  // held fingers, canvas units

  std::string dataDir_, scriptPath_;
  std::unique_ptr<GameApp> app_;
  std::map<std::string, Handler> handlers_;
  std::string error_;
  std::vector<std::string> log_;  // developer log since launch
  int logSink_ = -1;
};

}  // namespace app::play

#pragma once
// One play script's run: a fresh game, its scripted devices, and the commands that drive it.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/play/ScriptParser.h"
#include "engine/core/Math.h"
#include "engine/platform/Volume.h"

class BaseLevel;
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
  // When a command may run; checked before its handler, after its word count.
  enum class When { Any, Launched, BeforeLaunch };
  // One row of a command table. The word counts include the command word (and, for an
  // `expect` form, the `expect` before it).
  struct Command {
    const char* name;
    When when;
    size_t minWords, maxWords;
    const char* usage;  // printed on a wrong word count; forms of one command split by " | "
    void (PlaySession::*run)(Args&);
  };
  // Every command, and the `expect` forms by their second word.
  static std::span<const Command> Commands();
  static std::span<const Command> ExpectForms();

  // `scratchData`: the runner made dataDir for this run alone and throws it away afterwards.
  PlaySession(std::string dataDir, std::string scriptPath, bool scratchData = false);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Runs one line; false with `error()` set when it fails.
  bool Execute(const ScriptLine& line);
  const std::string& error() const { return error_; }
  GameApp& app() { return *app_; }

 private:
  static constexpr float kFrame = 1.0f / 60.0f;  // the runner's fixed frame step

  void Run(const Command& c, const std::string& what, Args& a);
  // "expected `usage of the running command`, found ..."
  void FailUsage(const std::string& found);
  void Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }
  bool RequireLaunched(const std::string& what);
  bool RequireNotLaunched(const std::string& what);
  void Frames(float seconds);

  // Set-up (PlaySetup.cpp).
  void PrefInt(Args& a);
  void PrefFloat(Args& a);
  void PrefString(Args& a);
  void Remote(Args& a);
  void Analytics(Args& a);
  void Clock(Args& a);
  void DeviceClock(Args& a);
  void DeviceLanguage(Args& a);
  void Online(Args& a);
  void DeviceVolume(Args& a);
  void Video(Args& a);
  void UpdateServer(Args& a);
  void AppOpen(Args& a);
  void Seed(Args& a);

  // Running (PlaySession.cpp).
  void Launch(Args& a);
  void Relaunch(Args& a);
  void StartLevel(Args& a);
  void Wait(Args& a);
  void Background(Args& a);
  void Foreground(Args& a);
  void TakeScreenshot(Args& a);

  // Input (PlayInput.cpp).
  void Tap(Args& a);
  void TapAt(Args& a);
  void Drag(Args& a);
  void Press(Args& a);
  void PressAt(Args& a);
  void MoveToObject(Args& a);
  void MoveToAt(Args& a);
  void Release(Args& a);
  void Pinch(Args& a);
  void Type(Args& a);
  void Key(Args& a);
  void Accel(Args& a);
  void Shake(Args& a);

  // Checks (PlayExpect.cpp).
  void Expect(Args& a);
  void ExpectState(Args& a);
  void ExpectLevel(Args& a);
  void ExpectCompleted(Args& a);
  void ExpectNotCompleted(Args& a);
  void ExpectPassed(Args& a);
  void ExpectUnlocked(Args& a);
  void ExpectHints(Args& a);
  void ExpectWrong(Args& a);
  void ExpectPref(Args& a);
  void ExpectPopup(Args& a);
  void ExpectActive(Args& a);
  void ExpectText(Args& a);
  void ExpectEvent(Args& a);
  void ExpectNoEvent(Args& a);
  void ExpectLog(Args& a);
  void ExpectLanguage(Args& a);
  void ExpectDeviceVolume(Args& a);
  BaseLevel* CurrentLevel();
  void ExpectCompletion(bool want);
  void ExpectNumber(Args& a, int found);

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
    int volume = eng::StandInVolume::kStart;  // the music stream, in steps of volumeMax
    int volumeMax = eng::StandInVolume::kSteps;
  } setup_;
  std::unique_ptr<eng::Platform> MakePlatform();
  eng::Platform* platform();
  void ApplyVideo();
  void StartGame();
  bool ParseClock(Args& a, int64_t* ticks);

  // Input through the game's own event path.
  eng::GameObject* Target(Args& a, size_t i);
  std::vector<eng::GameObject*> Scopes();
  eng::Vec2 CanvasPointOf(eng::GameObject* g);
  eng::Vec2 ToScreen(eng::Vec2 canvas);
  bool FingerFree(int finger, const char* command);
  bool FingerHeld(int finger);
  void Down(int finger, eng::Vec2 canvas);
  void MoveTo(int finger, eng::Vec2 canvas, float seconds);
  void Up(int finger);
  void Frame();
  eng::InputFeed& Feed();
  std::map<int, eng::Vec2> fingers_;  // held fingers, canvas units

  std::string dataDir_, scriptPath_;
  std::unique_ptr<GameApp> app_;
  std::string error_;
  const Command* running_ = nullptr;  // the row whose handler runs now
  std::vector<std::string> log_;      // developer log since launch
  int logSink_ = -1;
};

}  // namespace app::play

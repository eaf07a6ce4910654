#pragma once
// One run of the game as the front ends see it: the data folder, its store, the devices, and the
// world that holds the running game. The window and the play-script runner both drive one.
#include <memory>
#include <string>

namespace eng {
class World;
class PreferenceStore;
struct Platform;
}  // namespace eng

namespace app {

struct GameAppOptions {
  std::string dataDir;   // where preferences.db and the other files live
  bool scripted = true;  // scripted devices (play scripts, tests) or the desktop's own
  unsigned seed = 1;
  bool bootScene = true;  // build the main scene at launch (tests of bare worlds say no)
  // Desktop devices too: Launch returns once the main scene has started (scripted ones always
  // do), for a window that opens straight into a level.
  bool untilMainScene = false;
  // dataDir is a ScratchDataFolder of this run, never the player's: its store skips the disk
  // flushes that only a power cut needs.
  bool scratchData = false;
};

// A new empty folder under the system's temporary folder, removed with everything in it when this
// goes: the data folder of runs that must leave the player's own progress alone.
class ScratchDataFolder {
 public:
  explicit ScratchDataFolder(
      const std::string& prefix);  // "quorvel-shot" -> /tmp/quorvel-shot-XXXXXX
  ~ScratchDataFolder();
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
  // Empty when no folder could be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class GameApp {
 public:
  explicit GameApp(GameAppOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // The store is open before launch too, so set-up can write it.
  eng::PreferenceStore& store();
  // Starts the game on these devices: a fresh world, the splash, then the main scene.
  void Launch(std::unique_ptr<eng::Platform> platform);
  // Quits: the world goes, the store is saved and closed.
  void Quit();
  bool launched() const { return world_ != nullptr; }
  eng::World* world() { return world_.get(); }
  // The app loses (true) or regains focus.
  void SetPaused(bool paused);
  // One frame of dt seconds of real time.
  void Frame(float dt);
  const GameAppOptions& options() const { return options_; }
  void SetSeed(unsigned seed) { options_.seed = seed; }

 private:
  GameAppOptions options_;
  std::unique_ptr<eng::PreferenceStore> store_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace app

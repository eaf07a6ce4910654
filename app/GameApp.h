#pragma once
// One run of the game as the front ends see it: the data folder, its store, the devices, and the
// world that holds the running game. The window and the play-script runner both drive one.
#include <memory>
#include <string>

namespace eng {
class World;
class PreferenceStore;
}  // namespace eng

namespace app {

struct GameAppOptions {
  std::string dataDir;   // where preferences.db and the other files live
  bool scripted = true;  // scripted devices (play scripts, tests) or the desktop's own
  unsigned seed = 1;
};

class GameApp {
 public:
  explicit GameApp(GameAppOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // The store is open before launch too, so set-up can write it.
  eng::PreferenceStore& store();
  // Starts the game: a fresh world, the splash, then the main scene.
  void Launch();
  // Quits: the world goes, the store is saved and closed.
  void Quit();
  bool launched() const { return world_ != nullptr; }
  eng::World* world() { return world_.get(); }
  // One frame of dt seconds of real time.
  void Frame(float dt);
  const GameAppOptions& options() const { return options_; }

 private:
  GameAppOptions options_;
  std::unique_ptr<eng::PreferenceStore> store_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace app

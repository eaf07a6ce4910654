#pragma once
// Levels drawn as a player sees them, without a display: the game launched headless on scripted
// devices in a scratch data folder, each level started as level select does (main scene, HUD
// and play card around it) and given its first half second so the start tweens settle. `shot
// --level` and `sheet` come through here.
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/render/Pixels.h"

namespace eng {
class World;
}

namespace app {

class LevelStage {
 public:
  // Launches the game in `language` (a name CheckLanguageName accepts).
  explicit LevelStage(const std::string& language);
  ~LevelStage();
  LevelStage(const LevelStage&) = delete;
  LevelStage& operator=(const LevelStage&) = delete;

  // The main scene is running; otherwise error() says why not.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Starts `level` and runs kSettleSeconds of frames. False, with the reason naming the level,
  // when it is not in the catalogue, its template has errors, or it did not start.
  bool Show(int level, std::string* error);
  eng::World& world() { return *app_->world(); }

  static constexpr float kSettleSeconds = 0.5f;

 private:
  ScratchDataFolder data_;
  std::unique_ptr<GameApp> app_;
  std::string error_;
};

// The first lines of a template report, one string ("A; B; and 3 more").
std::string SummarizeErrors(const std::vector<std::string>& errors, size_t lines = 3);

// The `sheet` command: --levels LIST --out FILE.png [--language NAME] [--columns C].
int RunSheetCommand(const std::vector<std::string>& args);

}  // namespace app

#pragma once
// Configuration assets of the play scene: the level catalogue and the daily-reward amounts.
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"

struct DataLevel {
  int ID = 0;
  std::string NAME_LEVEL;  // resource name under "Levels/"
};

// The level catalogue: its length is the number of playable levels, its entries in order are the
// cells of the level-select grid.
struct DataLevels {
  std::vector<DataLevel> lsLevel;

  // A level's resource name always follows from its number; the list is not consulted.
  static DataLevel GetLevel(int ID);
  // Levels 1..N for which resourcesDir/Levels/Level_1.json .. Level_N.json all exist. Templates
  // past the first missing number are left out, and that is reported.
  static DataLevels LoadFromResources(const std::string& resourcesDir);
};

struct GameConfig {
  // Hints granted by day 1, day 2, ... of the daily calendar (index = day index from 0).
  std::vector<int> lsDailyRewardWood = {1, 1, 2, 2, 3, 3, 5};

  // resourcesDir/Config/GameConfig.json: {"lsDailyRewardWood": [int, ...]}. A missing or bad
  // file is reported and leaves the built-in amounts.
  static GameConfig LoadFromResources(const std::string& resourcesDir);
};

// Holds the configuration assets for the game controller.
class DataContains : public eng::Component {
  QV_COMPONENT(DataContains)
 public:
  ::GameConfig GameConfig;
  DataLevels dataLevels;

  // Loads both assets (done by Awake from the game's resources when nothing was loaded yet).
  void Load(const std::string& resourcesDir);
  bool loaded() const { return loaded_; }

 protected:
  void Awake() override;

 private:
  bool loaded_ = false;
};

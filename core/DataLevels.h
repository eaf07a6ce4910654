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
  // Levels 1..N for which the templates Levels/Level_1 .. Levels/Level_N all exist. Templates
  // past the first missing number are left out, and that is reported.
  static DataLevels LoadFromResources();
};

struct GameConfig {
  // Hints granted by day 1, day 2, ... of the daily calendar (index = day index from 0).
  std::vector<int> lsDailyRewardWood = {1, 1, 2, 2, 3, 3, 5};

  // The resource Config/GameConfig.json: {"lsDailyRewardWood": [int, ...]}. A missing or bad
  // file is reported and leaves the built-in amounts.
  static GameConfig LoadFromResources();
};

// Holds the configuration assets for the game controller.
class DataContains : public eng::Component {
  QV_COMPONENT(DataContains)
 public:
  ::GameConfig GameConfig;
  DataLevels dataLevels;

  // Loads both assets from the resources (done by Awake when nothing was loaded yet).
  void Load();
  bool loaded() const { return loaded_; }

 protected:
  void Awake() override;

 private:
  bool loaded_ = false;
};

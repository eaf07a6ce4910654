#pragma once
// Configuration assets of the play scene: the level catalogue and the daily-reward amounts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ComponentRegistry.h"

struct DataLevel {
  int ID = 0;
  std::string NAME_LEVEL;  // resource name under "Levels/"
};

// The level catalogue: the levels that exist, in play order (ascending numbers), which are the
// cells of the level-select grid. Numbers may have gaps: a level joins the list when it is built.
struct DataLevels {
  std::vector<DataLevel> lsLevel;

  // A level's resource name always follows from its number; the list is not consulted.
  static DataLevel GetLevel(int ID);

  bool Contains(int ID) const;
  // The entry after level ID (ID itself need not be listed); 0 past the last one.
  int NextAfter(int ID) const;
  // The first entry; 0 for an empty catalogue.
  int First() const { return lsLevel.empty() ? 0 : lsLevel.front().ID; }

  // The resource Config/LevelCatalogue.txt: one level number a line, ascending, `#` comments.
  // A malformed line, a repeated or out-of-order number and a listed level without its template
  // are each reported with the file and line, and left out.
  static constexpr const char* kCatalogueFile = "Config/LevelCatalogue.txt";
  static DataLevels LoadFromResources();
  static DataLevels Parse(std::string_view text, std::string_view source,
                          const std::function<bool(int)>& templateExists);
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

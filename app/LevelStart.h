#pragma once
// Starting one level of the catalogue in a running main scene, the way a player gets there from
// level select, for the front ends that show a level on its own (window --level, shot --level,
// sheet, the play runner's start-level).
#include <string>
#include <vector>

#include "engine/assets/Templates.h"

namespace eng {
class World;
}

namespace app {

// Unlocks `level` when needed, closes every popup (a player reaches level select only with all of
// them closed, the win panel included; one that opens another as it closes counts too) and asks
// the game controller to start it. The controller keeps its own rules: past the catalogue it
// falls back to level 1. False, with the reason, without a controller or when popups keep
// reopening; the level is then not started.
bool StartLevelFromSelect(eng::World& world, int level, std::string* error = nullptr);

// Whether the running game's catalogue has `level`; otherwise the reason names it and says what
// the catalogue holds.
bool CheckInCatalogue(eng::World& world, int level, std::string* error);

// The same as StartLevelFromSelect for a level the catalogue must have: false, with the reason
// naming the level, when there is no main scene, the catalogue has no such level, or the level did
// not come up.
bool StartCatalogueLevel(eng::World& world, int level, std::string* error);

// Builds the level's template aside, in a world of its own where nothing wakes, and returns what
// the loader found (a root without a level script counts as an error too) and the files it read.
eng::TemplateReport CheckLevelTemplate(int level);

// The level numbers of the running game's catalogue, in order.
std::vector<int> CatalogueLevels(eng::World& world);

// One level number ("7"), 1 or more, or false with the reason naming the option.
bool ParseLevelNumber(const std::string& option, const std::string& text, int& level,
                      std::string* error);
// "1-15", "3,7,9-12": numbers and ranges, comma-separated, each 1 or more; order kept, repeats
// dropped. False with the reason otherwise.
bool ParseLevelList(const std::string& text, std::vector<int>& levels, std::string* error);
// The other way: consecutive runs as ranges ("1-15, 20").
std::string FormatLevelList(const std::vector<int>& levels);

}  // namespace app

/*
 * Turns level numbers given as text into checked values, compares them with the running game's
 * catalogue, and starts a level much as level select would. StartCatalogueLevel is the strict
 * path: it runs CheckInCatalogue, then StartLevelFromSelect, and then reads the controller's
 * current level to see whether the right one came up. Functions that need the controller open a
 * World::Scope on their world first, because GameController::Instance() takes no world to look in.
 * CheckLevelTemplate works in a scratch world instead, and the parsers and FormatLevelList use no
 * world.
 */
#include "app/LevelStart.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <vector>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"

namespace app {

namespace {

// Returns false so that a caller can report and leave in one statement. With a null error the
// message is dropped.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

constexpr int kMaxPopupCloses = 64;  // a popup that reopens for good fails the start

constexpr int kMaxLevel =
    100000;  // far above any catalogue; keeps "1-999999999" from filling memory

}  // namespace

bool StartLevelFromSelect(eng::World& world, int level, std::string* error) {
  eng::World::Scope scope(world);
  GameController* gc = GameController::Instance();
  if (!gc) return Fail(error, "expected the main scene's game controller, found none");
  // This comes before the popups are closed, so the level stays unlocked even when the start fails
  // below.
  if (!DataManager::GetLevelUnlocked(level)) DataManager::SetLevelUnlocked(level);
  // Top first, as Back closes them, reading the stack again after each: a closing popup may open
  // another (a reward box after the lucky box).
  for (int closed = 0;; ++closed) {
    std::vector<BackObj*> open = BaseScenes::openPopups(world);
    if (open.empty()) break;
    // Tested after the empty check, so 64 closes that leave nothing open still succeed. Only a
    // popup found open after the 64th close fails.
    if (closed == kMaxPopupCloses) {
      std::string names;
      for (BackObj* p : open) names += (names.empty() ? "" : ", ") + p->gameObject()->name();
      return Fail(error, "level " + std::to_string(level) +
                             " not started: popups kept opening as " + std::to_string(closed) +
                             " closed (still open: " + names + ")");
    }
    // The close has to show in the next openPopups call. A popup still listed there would be
    // closed again and use up the count.
    open.back()->DoOffNotDelay();
  }
  gc->StartLevel(level);
  return true;
}

eng::TemplateReport CheckLevelTemplate(int level) {
  const std::string path = "Levels/" + DataLevels::GetLevel(level).NAME_LEVEL;
  eng::TemplateReport report;
  eng::World scratch;
  eng::GameObject* holder = scratch.CreateObject("Check");
  // Must come before Instantiate, so that the template is built under an inactive parent and its
  // scripts do not wake.
  holder->SetActive(false);
  eng::GameObject* root = eng::Templates::Instantiate(scratch, path, holder, &report);
  if (root && !root->GetComponent<BaseLevel>())
    report.errors.push_back(path + ".json: the root \"" + root->name() +
                            "\" has no level script among its components");
  if (root) scratch.DestroyImmediate(root);
  return report;
}

// Without a controller the list is empty, just as for an empty catalogue. CheckInCatalogue
// therefore tests for the controller itself, to give each case its own reason.
std::vector<int> CatalogueLevels(eng::World& world) {
  eng::World::Scope scope(world);
  std::vector<int> ids;
  if (GameController* gc = GameController::Instance())
    for (const DataLevel& l : gc->dataLevels().lsLevel) ids.push_back(l.ID);
  return ids;
}

bool CheckInCatalogue(eng::World& world, int level, std::string* error) {
  const std::string name = "level " + std::to_string(level);
  eng::World::Scope scope(world);
  if (!GameController::Instance())
    return Fail(error, "cannot start " + name + ": the main scene has no game controller");
  std::vector<int> ids = CatalogueLevels(world);
  if (std::find(ids.begin(), ids.end(), level) != ids.end()) return true;
  // With levels 1 to 15 and 20 in the catalogue, asking for 17 gives "level 17 is not in the
  // game's catalogue (levels 1-15, 20)".
  return Fail(error,
              name + " is not in the game's catalogue (" +
                  (ids.empty() ? std::string("it is empty") : "levels " + FormatLevelList(ids)) +
                  ")");
}

bool StartCatalogueLevel(eng::World& world, int level, std::string* error) {
  if (!CheckInCatalogue(world, level, error)) return false;
  eng::World::Scope scope(world);
  if (!StartLevelFromSelect(world, level, error)) return false;
  GameController* gc = GameController::Instance();
  BaseLevel* current = gc ? gc->currentLevel.get() : nullptr;
  // Success is read from the level now current. Comparing the ID also catches a controller that
  // fell back to another level.
  if (!current || current->ID != level)
    return Fail(error, "level " + std::to_string(level) + " did not start: its template " +
                           DataLevels::GetLevel(level).NAME_LEVEL +
                           " could not be built as a level (see the log above)");
  return true;
}

bool ParseLevelNumber(const std::string& option, const std::string& text, int& level,
                      std::string* error) {
  int n = 0;
  // from_chars stops at the first character that is not part of the number, so "7x" parses as 7
  // but leaves end short of the text and is refused. A number too big for int comes back as an
  // error in ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 1 ||
      n > kMaxLevel)
    return Fail(error, option + " '" + text + "': expected a level number from 1 to " +
                           std::to_string(kMaxLevel));
  level = n;
  return true;
}

bool ParseLevelList(const std::string& text, std::vector<int>& levels, std::string* error) {
  auto bad = [&](const std::string& why) {
    return Fail(error, "bad level list '" + text + "': " + why +
                           " (expected numbers and ranges such as 1-15 or 3,7,9-12)");
  };
  auto number = [](std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
  };
  std::vector<int> out;
  std::set<int> seen;
  std::string_view all(text);
  if (all.empty()) return bad("it is empty");
  size_t start = 0;
  // The test is <= so that a trailing comma is caught: for "3," the second pass starts at 2, the
  // size of the text, and finds an empty entry.
  while (start <= all.size()) {
    size_t comma = all.find(',', start);
    std::string_view part =
        all.substr(start, comma == std::string_view::npos ? all.npos : comma - start);
    if (part.empty()) return bad("an empty entry");
    int from = 0, to = 0;
    // The split is at the first dash. "-5" fails on its empty first half and "1-2-3" on its second
    // half, "2-3".
    size_t dash = part.find('-');
    if (dash == std::string_view::npos) {
      if (!number(part, from)) return bad("'" + std::string(part) + "' is not a level number");
      to = from;
    } else if (!number(part.substr(0, dash), from) || !number(part.substr(dash + 1), to)) {
      return bad("'" + std::string(part) + "' is not a range FIRST-LAST");
    }
    // Testing from alone would not do: "3--5" splits into 3 and -5, which both parse.
    if (from < 1 || to < 1) return bad("levels count from 1");
    if (from > to) return bad("the range " + std::string(part) + " runs backwards");
    if (to > kMaxLevel) return bad("levels go up to " + std::to_string(kMaxLevel));
    // The set drops repeats while the vector keeps the order of first mention: "3,7,2-4" gives 3,
    // 7, 2, 4.
    for (int n = from; n <= to; ++n)
      if (seen.insert(n).second) out.push_back(n);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Assigned only here, so a refused text leaves the caller's list as it was.
  levels = std::move(out);
  return true;
}

std::string FormatLevelList(const std::vector<int>& levels) {
  std::string s;
  for (size_t i = 0; i < levels.size();) {
    // j moves to the last entry of the run that starts at i. {1, 2, 3, 7, 9, 10} gives "1-3, 7,
    // 9-10". The input is not sorted first, so {3, 2, 1} stays "3, 2, 1".
    size_t j = i;
    while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
    if (!s.empty()) s += ", ";
    s += std::to_string(levels[i]);
    if (j > i) s += "-" + std::to_string(levels[j]);
    i = j + 1;
  }
  return s;
}

}  // namespace app

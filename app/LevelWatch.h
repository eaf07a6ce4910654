#pragma once
// Writing a level with the game running: when the level's template, a template nested in it or
// a text table changes on disk, the level is built again, as the reset button does (as level
// select does once it was won or left, so the watched level comes back). A template
// that does not build leaves the last good level running under a red box with the loader's
// errors; the next good save takes the box away. The window calls Tick every frame; nothing
// here knows of SDL, so tests drive it on a headless game.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace app {

class LevelWatch {
 public:
  // Watches `level`, which the world's game controller is running (or tried to: a level that
  // does not build shows its errors from the start).
  LevelWatch(eng::World& world, int level);
  ~LevelWatch();
  LevelWatch(const LevelWatch&) = delete;
  LevelWatch& operator=(const LevelWatch&) = delete;

  // dt seconds of real time went by; every kPollSeconds the files are looked at.
  void Tick(float dt);
  // Looks at the files now and builds again when one changed. True when it did.
  bool Poll();

  // The errors of the latest build; empty while the level builds.
  const std::vector<std::string>& errors() const { return errors_; }
  // The red box, while it is up.
  eng::GameObject* errorBox() const { return box_.get(); }
  // Resource paths of the level's template files ("Levels/Level_5.json", nested ones after it).
  const std::vector<std::string>& templateFiles() const { return templateFiles_; }
  int rebuilds() const { return rebuilds_; }

  static constexpr float kPollSeconds = 0.5f;
  static constexpr const char* kErrorBoxName = "LevelWatchError";
  static constexpr size_t kErrorLines = 6;  // shown in the box; the log has them all

 private:
  struct Stamp {
    bool exists = false;
    int64_t mtime = 0;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  using Snapshot = std::map<std::string, Stamp>;  // file on disk -> its stamp

  Snapshot StampTemplates() const;
  Snapshot StampTexts() const;
  void Check();  // builds the template aside; sets errors_ and templateFiles_
  void Rebuild(bool textsChanged);
  void ShowErrors();
  void HideErrors();

  eng::World& world_;
  int level_;
  std::vector<std::string> templateFiles_;
  std::vector<std::string> errors_;
  Snapshot templates_, texts_;
  float sincePoll_ = 0;
  int rebuilds_ = 0;
  eng::Ref<eng::GameObject> box_;
};

}  // namespace app

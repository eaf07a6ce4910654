#pragma once
// Templates: JSON trees of nodes turned into live objects (see docs/templates.md).
//
//   GameObject* level = Templates::Instantiate(world, "Levels/Level_7", levelParent);
//
// Components come from the ComponentRegistry and are configured through their Describe(Fields&):
// plain settings are set as the tree is built; object fields ("@path" or bound by name) and
// event routes are resolved once the whole tree exists; Awake and OnEnable run after that.
// Content errors are logged (each distinct message once per process), collected in the report,
// and skipped: the rest of the template still loads.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
class World;

struct TemplateReport {
  // "Levels/Level_7.json: Level_7/Panel/btn3: component Button: unknown setting \"onClik\"".
  std::vector<std::string> errors;
  // Every template file the build asked for, nested ones and missing ones too
  // ("Levels/Level_7.json", "UI/HintPanel.json"): what to watch to know when building again would
  // give something else.
  std::vector<std::string> files;
  bool ok() const { return errors.empty(); }
  // Some error contains `text`.
  bool Mentions(std::string_view text) const;
};

class Templates {
 public:
  // A template by resource path ("Levels/Level_7"; ".json" is added). Returns the root, or null
  // when the file is missing, refused or not valid JSON.
  static GameObject* Instantiate(World& world, std::string_view path, GameObject* parent = nullptr,
                                 TemplateReport* report = nullptr);
  static GameObject* Instantiate(World& world, const char* path, GameObject* parent = nullptr,
                                 TemplateReport* report = nullptr) {
    return Instantiate(world, std::string_view(path), parent, report);
  }
  static GameObject* Instantiate(World& world, const std::string& path,
                                 GameObject* parent = nullptr, TemplateReport* report = nullptr) {
    return Instantiate(world, std::string_view(path), parent, report);
  }
  // An already parsed tree; `label` stands for the file name in messages.
  static GameObject* Instantiate(World& world, const nlohmann::json& tree,
                                 GameObject* parent = nullptr, TemplateReport* report = nullptr,
                                 std::string_view label = "<inline>");

  // Builds every template (*.json) under a resource folder into a scratch world, where nothing
  // wakes, and returns everything found.
  static TemplateReport ValidateAll(std::string_view folder);

  // Files are parsed once per process and kept with their modification time; a changed file is
  // parsed again.
  static void ClearCache();
  static size_t parseCount();
};

}  // namespace eng

#pragma once
// Per-world UI settings that other rooms feed: the current language (fonts are picked per
// language) and the order of canvas sorting layers.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

class UiSettings {
 public:
  explicit UiSettings(World&) {}
  std::string language = "English";
  // Lower layers draw first; a canvas on an unknown layer draws with the first one.
  std::vector<std::string> sortingLayers{"Default", "GUI"};
  int SortingLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < sortingLayers.size(); ++i)
      if (sortingLayers[i] == name) return static_cast<int>(i);
    return 0;
  }
};

}  // namespace eng

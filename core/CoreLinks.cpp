#include "core/CoreLinks.h"

#include <utility>

namespace corelinks {
namespace {
std::string& ResourcesOverride() {
  static std::string dir;
  return dir;
}
}  // namespace

std::string ResourcesDir() {
  if (!ResourcesOverride().empty()) return ResourcesOverride();
  return std::string(QV_SOURCE_DIR) + "/resources";
}
void SetResourcesDir(std::string dir) { ResourcesOverride() = std::move(dir); }

}  // namespace corelinks

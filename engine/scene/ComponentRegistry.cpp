#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace eng {

static std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
  return table;
}

bool ComponentRegistry::Register(const char* name, Factory factory) {
  auto [it, added] = Table().emplace(name, factory);
  if (!added) Debug::LogError(std::string("component type registered twice: ") + name);
  return added;
}

ComponentRegistry::Factory ComponentRegistry::Find(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  return out;
}

}  // namespace eng

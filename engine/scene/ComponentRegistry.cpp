/*
 * Keeps one table from type name to factory and size, filled as registrations run during static
 * initialization and read by name afterwards.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace eng {

namespace {
struct Entry {
  ComponentRegistry::Factory factory;
  size_t size;
};
}  // namespace

// Built on first use, so registrations from other source files work in whatever order they run.
// The transparent comparison lets a string_view be looked up directly.
static std::map<std::string, Entry, std::less<>>& Table() {
  static std::map<std::string, Entry, std::less<>> table;
  return table;
}

bool ComponentRegistry::Register(const char* name, Factory factory, size_t size) {
  // emplace leaves an existing entry untouched, so the first registration wins.
  auto [it, added] = Table().emplace(name, Entry{factory, size});
  if (!added) Debug::LogError(std::string("component type registered twice: ") + name);
  return added;
}

ComponentRegistry::Factory ComponentRegistry::Find(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second.factory;
}

size_t ComponentRegistry::SizeOf(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? 0 : it->second.size;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  return out;
}

}  // namespace eng

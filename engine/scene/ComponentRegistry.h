#pragma once
// Component types that templates can name. A type registers itself once, in its .cpp:
//
//   class Button : public Component { QV_COMPONENT(Button) ... };
//   QV_REGISTER_COMPONENT(Button);
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  // A second registration of a name is reported and ignored. `size` is sizeof the type (0:
  // unknown), which lets templates describe a type's fields once for all its objects.
  static bool Register(const char* name, Factory factory, size_t size = 0);
  static Factory Find(std::string_view name);
  static size_t SizeOf(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace eng

#define QV_COMPONENT(Type) \
 public:                   \
  const char* TypeName() const override { return #Type; }

#define QV_REGISTER_COMPONENT(Type)                                                             \
  [[maybe_unused]] static const bool qv_registered_##Type = ::eng::ComponentRegistry::Register( \
      #Type, []() -> std::unique_ptr<::eng::Component> { return std::make_unique<Type>(); },    \
      sizeof(Type))

#include "engine/ui/UiKinds.h"

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace eng {

uint8_t UiKindOf(const Component* c) {
  // UI walks ask this of every component they pass, every frame. A small table indexed by the
  // type's address answers almost every time; the list behind it holds what collides there.
  struct Slot {
    const std::type_info* type = nullptr;
    uint8_t kind = 0;
  };
  static Slot table[64];
  static std::vector<std::pair<const std::type_info*, uint8_t>> cache;
  const std::type_info* t = &typeid(*c);
  Slot& slot = table[(reinterpret_cast<uintptr_t>(t) >> 4) & 63];
  if (slot.type == t) return slot.kind;
  for (auto& [type, kind] : cache)
    if (type == t) {
      slot = {t, kind};
      return kind;
    }
  uint8_t k = 0;
  if (dynamic_cast<const Canvas*>(c)) k |= kUiCanvas;
  if (dynamic_cast<const CanvasGroup*>(c)) k |= kUiCanvasGroup;
  if (dynamic_cast<const Mask*>(c)) k |= kUiMask;
  if (dynamic_cast<const RectMask2D*>(c)) k |= kUiRectMask;
  if (dynamic_cast<const Graphic*>(c)) k |= kUiGraphic;
  if (dynamic_cast<const Image*>(c)) k |= kUiImage;
  if (dynamic_cast<const Text*>(c)) k |= kUiText;
  cache.push_back({t, k});
  slot = {t, k};
  return k;
}

namespace {
template <class T>
T* As(Component* c, uint8_t kind) {
  // These roles derive from Component alone, so the static cast is exact.
  if (!(UiKindOf(c) & kind) || c->destroyed() || !c->enabled()) return nullptr;
  return static_cast<T*>(c);
}
}  // namespace

Canvas* AsCanvas(Component* c) { return As<Canvas>(c, kUiCanvas); }
CanvasGroup* AsCanvasGroup(Component* c) { return As<CanvasGroup>(c, kUiCanvasGroup); }
Graphic* AsGraphic(Component* c) { return As<Graphic>(c, kUiGraphic); }

}  // namespace eng

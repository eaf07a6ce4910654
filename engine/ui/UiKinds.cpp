#include "engine/ui/UiKinds.h"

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
  // Few concrete types exist; a short list beats hashing.
  static std::vector<std::pair<const std::type_info*, uint8_t>> cache;
  const std::type_info* t = &typeid(*c);
  for (auto& [type, kind] : cache)
    if (type == t) return kind;
  uint8_t k = 0;
  if (dynamic_cast<const Canvas*>(c)) k |= kUiCanvas;
  if (dynamic_cast<const CanvasGroup*>(c)) k |= kUiCanvasGroup;
  if (dynamic_cast<const Mask*>(c)) k |= kUiMask;
  if (dynamic_cast<const RectMask2D*>(c)) k |= kUiRectMask;
  if (dynamic_cast<const Graphic*>(c)) k |= kUiGraphic;
  if (dynamic_cast<const Image*>(c)) k |= kUiImage;
  if (dynamic_cast<const Text*>(c)) k |= kUiText;
  cache.push_back({t, k});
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

#pragma once
// Which UI roles a component plays, cached per concrete type: walking a 300-object screen
// every frame with dynamic_cast on each component costs far more than the walk itself.
#include <cstdint>

namespace eng {

class Canvas;
class CanvasGroup;
class Component;
class Graphic;

enum UiKind : uint8_t {
  kUiCanvas = 1,
  kUiCanvasGroup = 2,
  kUiMask = 4,
  kUiRectMask = 8,
  kUiGraphic = 16,
  kUiImage = 32,
  kUiText = 64,
};

uint8_t UiKindOf(const Component* c);

// Live (not destroyed) and enabled components of a role, or null.
Canvas* AsCanvas(Component* c);
CanvasGroup* AsCanvasGroup(Component* c);
Graphic* AsGraphic(Component* c);

}  // namespace eng

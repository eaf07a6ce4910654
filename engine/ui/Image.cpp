/*
 * Registers the image component, publishes its fields after those of Graphic, and can fit its
 * rectangle to the sprite.
 */
#include "engine/ui/Image.h"

#include "engine/render/Sprites.h"

namespace eng {

QV_REGISTER_COMPONENT(Image);

void Image::Describe(Fields& f) {
  Graphic::Describe(f);
  f.Field("sprite", sprite);
  f.Field("type", type);
  f.Field("fillMethod", fillMethod);
  f.Field("fillAmount", fillAmount);
  f.Field("fillOrigin", fillOrigin);
  f.Field("fillClockwise", fillClockwise);
  f.Field("preserveAspect", preserveAspect);
}

void Image::SetNativeSize() {
  if (sprite.empty()) return;
  Vec2 s = NativeSpriteSize(sprite);
  // A size with a zero side leaves the rectangle as it was.
  if (s.x > 0 && s.y > 0) transform().SetSizeDelta(s);
}

}  // namespace eng

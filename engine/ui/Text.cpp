/*
 * Registers the label component and lists its fields by name after those of Graphic; ToTextDraw
 * reads the same members when the label is drawn.
 */
#include "engine/ui/Text.h"

namespace eng {

QV_REGISTER_COMPONENT(Text);

void Text::Describe(Fields& f) {
  Graphic::Describe(f);
  f.Field("text", text);
  f.Field("fontSize", fontSize);
  f.Field("fontStyle", fontStyle);
  f.Field("alignment", alignment);
  f.Field("bestFit", bestFit);
  f.Field("resizeTextMinSize", resizeTextMinSize);
  f.Field("resizeTextMaxSize", resizeTextMaxSize);
  f.Field("richText", richText);
  f.Field("lineSpacing", lineSpacing);
  f.Field("horizontalOverflow", horizontalOverflow);
}

}  // namespace eng

#pragma once
// Clip the object's children to its rectangle, for drawing and for pointer hits. A Mask also
// hides its own graphic unless showMaskGraphic is set; a RectMask2D needs no graphic.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace eng {

class Mask : public Component {
  QV_COMPONENT(Mask)
 public:
  bool showMaskGraphic = true;
  void Describe(Fields& f) override { f.Field("showMaskGraphic", showMaskGraphic); }
};

class RectMask2D : public Component {
  QV_COMPONENT(RectMask2D)
};

}  // namespace eng

/*
 * Registers both clipping components so they can be created by name.
 */
#include "engine/ui/Mask.h"

namespace eng {

QV_REGISTER_COMPONENT(Mask);
QV_REGISTER_COMPONENT(RectMask2D);

}  // namespace eng

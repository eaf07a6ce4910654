/*
 * Registers Level_Test as a component, which adds no behaviour to BaseLevel.
 */
#include "core/TestLevel.h"

QV_REGISTER_COMPONENT(Level_Test);

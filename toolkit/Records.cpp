/*
 * Lists the fields of four level records by name so that level data can fill them. Run-time state
 * such as isFired, currentAngle and isHasNumberOn is listed too, so the data can also set how a
 * record starts out.
 */
#include "toolkit/Records.h"

#include "engine/ui/Button.h"

void Torch::Describe(eng::Fields& f) {
  f.Field("isFired", isFired);
  f.Field("posSetFire", posSetFire);
  f.Field("fire", fire);
}

void WaterPipe::Describe(eng::Fields& f) {
  f.Field("type", type);
  f.Field("valueAlpha", valueAlpha);
  f.Field("pipeBtn", pipeBtn);
  f.Field("currentAngle", currentAngle);
  f.Field("isRotating", isRotating);
  f.Field("isRight", isRight);
}

void NumberScene::Describe(eng::Fields& f) {
  f.Field("value", value);
  f.Field("objectNumber", objectNumber);
  f.Field("remberPos", remberPos);
  f.Field("remberIndexParent", remberIndexParent);
}

void FarmeScene::Describe(eng::Fields& f) {
  f.Field("isHasNumberOn", isHasNumberOn);
  f.Field("objectFarme", objectFarme);
  f.Field("value", value);
}

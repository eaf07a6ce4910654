#pragma once
// Plain records levels keep in arrays (templates give them as lists of objects; object fields
// left out bind to "<array>_<i>_<field>").
#include "engine/core/Math.h"
#include "engine/scene/Fields.h"

namespace eng {
class Button;
}

// A torch of level 42.
struct Torch {
  bool isFired = false;
  eng::Ref<eng::GameObject> posSetFire;
  eng::Ref<eng::GameObject> fire;
  void Describe(eng::Fields& f);
};

enum class TypeWaterPipe : int { Curved = 0, Straight = 1, Vertical = 2 };

// A pipe piece of level 60.
struct WaterPipe {
  TypeWaterPipe type = TypeWaterPipe::Curved;
  float valueAlpha = 0;
  eng::Ref<eng::Button> pipeBtn;
  float currentAngle = 0;
  bool isRotating = false;
  bool isRight = false;
  void Describe(eng::Fields& f);
};

// A number tile of level 97.
struct NumberScene {
  int value = 0;
  eng::Ref<eng::GameObject> objectNumber;
  eng::Vec3 remberPos;
  int remberIndexParent = -1;  // -1: on no frame
  void Describe(eng::Fields& f);
};

// A frame of level 97 that a number tile can sit on.
struct FarmeScene {
  bool isHasNumberOn = false;
  eng::Ref<eng::GameObject> objectFarme;
  int value = -1;  // -1 when emptied
  void Describe(eng::Fields& f);
};

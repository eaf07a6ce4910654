// Level 61: find the black cat in the dark room. Only its eyes show; the shapes in the dark are
// furniture. The template routes every tap to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_61 : public BaseLevel {
  QV_COMPONENT(Level_61)
};
QV_REGISTER_COMPONENT(Level_61);

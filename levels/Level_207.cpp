// Level 207: ten sweets, and all but 7 were eaten. "All but 7" leaves 7, typed and sent with OK.
#include "levels/kit/TypedAnswer.h"

class Level_207 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_207)
 public:
  Level_207() : TypedNumberLevel(7) {}
};
QV_REGISTER_COMPONENT(Level_207);

// Level 254: Mary's father has five daughters: Nana, Nene, Nini, Nono... the fifth is Mary. The
// word is compared without letter case and without any language's case rules.
#include "levels/kit/TypedAnswer.h"

class Level_254 : public levelkit::TypedWordLevel {
  QV_COMPONENT(Level_254)
 public:
  Level_254() : TypedWordLevel("Mary") {}
};
QV_REGISTER_COMPONENT(Level_254);

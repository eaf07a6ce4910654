// Level 104: three candles were lit together and blown out one by one; which went out first?
// The tallest: it burned for the shortest time. The template routes each candle to RightAnswer
// or WrongAnswer.
#include "core/BaseLevel.h"

class Level_104 : public BaseLevel {
  QV_COMPONENT(Level_104)
};
QV_REGISTER_COMPONENT(Level_104);

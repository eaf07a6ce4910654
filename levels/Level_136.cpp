// Level 136: hold all three balloons at once so none flies away. Letting go of one while
// another is not held is wrong; lifting a finger while all three are held wins.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "levels/kit/Hold.h"

class Level_136 : public BaseLevel {
  QV_COMPONENT(Level_136)
 public:
  static constexpr int kPoints = 3;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    // OnPointDown(int indexHold) / OnPointUp(int indexHold), areas 1 to 3.
    holds_.DescribeAreas(f, "OnPointDown", "OnPointUp", [this](levelkit::HoldAll::Verdict v) {
      v == levelkit::HoldAll::Verdict::Right ? RightAnswer() : WrongAnswer();
    });
  }

 private:
  levelkit::HoldAll holds_{kPoints};
};
QV_REGISTER_COMPONENT(Level_136);

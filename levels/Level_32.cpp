// Level 32: stop both alarm clocks at the same time. Both are held down with two fingers; lifting
// one while both are down is right, lifting the only one down is wrong.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "levels/LevelKit.h"
#include "levels/kit/Hold.h"

class Level_32 : public BaseLevel {
  QV_COMPONENT(Level_32)
 public:
  bool _hold1 = false, _hold2 = false;
  int countClick = 0;
  bool isEnd = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    clocks_.DescribeAreas(f, "OnPointDown", "OnPointUp", [this](levelkit::HoldAll::Verdict v) {
      Mirror();
      if (v == levelkit::HoldAll::Verdict::Right) {
        isEnd = true;
        RightAnswer();
      } else {
        WrongAnswer();
      }
    });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    clocks_.Reset();
    Mirror();
  }

  void Update() override {
    BaseLevel::Update();
    Mirror();
  }

 private:
  void Mirror() {
    _hold1 = clocks_.held(1);
    _hold2 = clocks_.held(2);
    countClick = clocks_.count();
    isEnd = clocks_.ended();
  }

  levelkit::HoldAll clocks_{2};
};
QV_REGISTER_COMPONENT(Level_32);

// Level 127: count to fifty thousand. The +1 button gets there, after 50000 taps; the shortcut is
// to tap the 50000 of the goal itself.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

class Level_127 : public BaseLevel {
  QV_COMPONENT(Level_127)
 public:
  int numClick = 0;
  eng::Ref<eng::Text> numTxt;

  static constexpr int kGoal = 50000;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("numTxt", numTxt);
    f.Method("Click_Add_1", [this] { Click_Add_1(); });
    f.Method("Click_Add_50000", [this] { Click_Add_50000(); });
  }

  void Click_Add_1() {
    ++numClick;
    ShowCount();
    if (numClick > kGoal - 1) RightAnswer();  // once: the base ignores later right answers
  }

  void Click_Add_50000() {
    numClick = kGoal;
    ShowCount();
    RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    ShowCount();
  }

 private:
  void ShowCount() {
    if (numTxt) numTxt->text = std::to_string(numClick);
  }
};
QV_REGISTER_COMPONENT(Level_127);

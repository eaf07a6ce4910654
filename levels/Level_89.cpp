// Level 89: "find x". Solving the sum on the keypad is always wrong; the x is found by tapping
// it, and a ring draws itself round it.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/Keypad.h"
#include "levels/kit/Reveal.h"

class Level_89 : public BaseLevel {
  QV_COMPONENT(Level_89)
 public:
  eng::Ref<eng::Button> btX;  // the x of the sum
  eng::Ref<eng::Image> successImg;
  eng::Ref<eng::Text> theTextInput;
  bool isEnd = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btX, successImg, theTextInput);
    pad_.DescribeKeys(f, "OnClickNumber", "OnClickClear");
    f.Method("OnClickOK", [this] { WrongAnswer(); });
  }

  const std::string& answer() const { return pad_.digits(); }

  void WrongAnswer() override {
    pad_.Clear();
    BaseLevel::WrongAnswer();
  }

  void RightAnswer() override {
    isEnd = true;
    pad_.SetLocked(true);
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    pad_.Attach(theTextInput.get());
    pad_.Clear();
    if (successImg) successImg->SetFillAmount(0);
    levelkit::OnClick(btX.get(), [this] {
      if (isEnd) return;
      reveal_.Fill(successImg.get(), levelkit::kFillRevealSeconds, {},
                   levelkit::Reveal::Again::Restart);
      RightAnswer();
    });
  }

 private:
  levelkit::Keypad pad_;
  levelkit::Reveal reveal_;
};
QV_REGISTER_COMPONENT(Level_89);

// Level 74: press the button five times. From the third press a yellow button covers it; a tap on
// the yellow one is wrong and starts the count again. Dragged away, it uncovers the real one.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"

class Level_74 : public BaseLevel {
  QV_COMPONENT(Level_74)
 public:
  eng::Ref<eng::Button> theButton, theYellowButton;
  eng::Ref<eng::Text> theText;  // "x{0}", empty at 0
  int countCLick = 0;
  bool isEnd = false;

  static constexpr int kCoverFrom = 3, kTaps = 5;
  static constexpr float kSnapDistance = 1;  // world units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theButton, theYellowButton, theText);
    f.Method("EndDrag", [this] { EndDrag(); });
  }

  // Left near the button, the yellow one snaps back over it; farther away it stays.
  void EndDrag() {
    if (!theYellowButton || !theButton) return;
    eng::GameObject* decoy = theYellowButton->gameObject();
    if (levelkit::WithinWorld(decoy, theButton->gameObject(), kSnapDistance)) CoverButton();
  }

  void WrongAnswer() override {
    countCLick = 0;
    if (theYellowButton) theYellowButton->gameObject()->SetActive(false);
    CoverButton();
    ShowCount();
    BaseLevel::WrongAnswer();
  }

  void RightAnswer() override {
    isEnd = true;
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(theButton.get(), [this] { OnTap(); });
    levelkit::OnClick(theYellowButton.get(), [this] { WrongAnswer(); });
    if (theYellowButton) theYellowButton->gameObject()->SetActive(false);
    CoverButton();
    ShowCount();
  }

 private:
  void OnTap() {
    if (isEnd) return;
    ++countCLick;
    ShowCount();
    if (countCLick >= kCoverFrom && theYellowButton && countCLick < kTaps)
      theYellowButton->gameObject()->SetActive(true);
    if (countCLick == kTaps) RightAnswer();
  }

  void CoverButton() {
    if (theYellowButton && theButton)
      theYellowButton->transform().SetPosition(theButton->transform().position());
  }

  void ShowCount() {
    if (theText) theText->SetText(countCLick > 0 ? "x" + std::to_string(countCLick) : "");
  }
};
QV_REGISTER_COMPONENT(Level_74);

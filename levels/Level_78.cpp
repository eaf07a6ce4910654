// Level 78: "put 78 into the box". Typing it and pressing OK is always wrong: the 78 itself has
// to be dragged into the box.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "levels/kit/Keypad.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

// The keypad is a decoy: OK leads to WrongAnswer whatever the digits are, and EndDrag alone
// reaches RightAnswer. Start must have stored the number's position before the first drop, since a
// missed drop sends it back there. Once solved, isEnd stops further drops from being judged and
// the pad is locked.
class Level_78 : public BaseLevel {
  QV_COMPONENT(Level_78)
 public:
  eng::Ref<eng::GameObject> the78;          // the number under the question, draggable
  eng::Ref<eng::GameObject> theTextAnswer;  // the answer box
  eng::Ref<eng::Text> theTextInput;
  eng::Vec3 posStartThe78;
  bool isEnd = false;

  static constexpr float kDropDistance = 0.5f;  // world units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, the78, theTextAnswer, theTextInput);
    pad_.DescribeKeys(f, "OnClickNumber", "OnClickClear");
    f.Method("OnClickOK", [this] { WrongAnswer(); });
    f.Method("EndDrag", [this] { EndDrag(); });
  }

  const std::string& answer() const { return pad_.digits(); }

  // A miss costs nothing: the number returns to its place from Start and no wrong answer is given.
  // A hit is centred on the box.
  void EndDrag() {
    if (isEnd || !the78 || !theTextAnswer) return;
    if (!levelkit::WithinWorld(the78.get(), theTextAnswer.get(), kDropDistance)) {
      the78->transform().SetPosition(posStartThe78);
      return;
    }
    the78->transform().SetPosition(theTextAnswer->transform().position());
    // Dragging is switched off so the number stays in the box.
    if (auto* drag = the78->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    // Typed digits are wiped before RightAnswer locks the pad.
    pad_.Clear();
    RightAnswer();
  }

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
    if (the78) posStartThe78 = the78->transform().position();
    pad_.Attach(theTextInput.get());
    pad_.Clear();
  }

 private:
  levelkit::Keypad pad_;
};
QV_REGISTER_COMPONENT(Level_78);

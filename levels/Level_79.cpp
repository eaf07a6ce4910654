// Level 79: three boxes, "+ 1 = 1000" (its plus lacks the upright stroke, which lies beside it).
// Only 999 fits three boxes: OK is right after exactly three presses of 9, whatever the boxes
// show, and clear does not forget them.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "levels/kit/Keypad.h"
#include "toolkit/DragUI.h"

class Level_79 : public BaseLevel {
  QV_COMPONENT(Level_79)
 public:
  eng::Ref<eng::GameObject> theLine, theLineMid;  // the stroke and the mark it fits on
  std::vector<eng::Ref<eng::Text>> theTexts;      // the answer boxes
  eng::Vec3 posStarttheLine;
  bool isMoveLine = false;
  int countClick9 = 0;
  bool isEnd = false;

  static constexpr float kSnapDistance = 0.1f;  // world units, in 3D

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theLine, theLineMid, theTexts);
    f.Method<int>("OnClickNumber", [this](int n) { OnClickNumber(n); });
    f.Method("OnClickOK", [this] { countClick9 == 3 ? RightAnswer() : WrongAnswer(); });
    f.Method("OnClickClear", [this] { ResetDisplay(); });
    f.Method("EndDrag", [this] { EndDrag(); });
  }

  void OnClickNumber(int n) {
    if (isEnd) return;
    slots_.Press(n);
    if (n == 9) ++countClick9;
  }

  void EndDrag() {
    if (!theLine || !theLineMid) return;
    const eng::Vec3 a = theLine->transform().position(), b = theLineMid->transform().position();
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    if (dx * dx + dy * dy + dz * dz <= kSnapDistance * kSnapDistance) {
      theLine->transform().SetPosition(b);
      SetLineDraggable(false);
      isMoveLine = true;
    } else {
      theLine->transform().SetPosition(posStarttheLine);
      isMoveLine = false;
    }
  }

  void WrongAnswer() override {
    countClick9 = 0;
    ResetDisplay();
    BaseLevel::WrongAnswer();
  }

  void RightAnswer() override {
    isEnd = true;
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (theLine) posStarttheLine = theLine->transform().position();
    slots_.Attach(theTexts);
    ResetDisplay();
  }

 private:
  // Boxes emptied and the stroke back where it began; the count of nines is kept.
  void ResetDisplay() {
    if (isEnd) return;
    slots_.Clear();
    if (theLine) theLine->transform().SetPosition(posStarttheLine);
    SetLineDraggable(true);
    isMoveLine = false;
  }

  void SetLineDraggable(bool on) {
    if (!theLine) return;
    if (auto* t = theLine->GetComponent<eng::EventTrigger>()) t->SetEnabled(on);
    if (auto* d = theLine->GetComponent<DragUI>()) d->SetActiveDragNew(on);
  }

  levelkit::SlotKeypad slots_;
};
QV_REGISTER_COMPONENT(Level_79);

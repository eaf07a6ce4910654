// Level 26: where is the mouse hiding? Behind the question: the question block itself is dragged
// off the screen to the left.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/LevelKit.h"
#include "toolkit/DragUI.h"

class Level_26 : public BaseLevel {
  QV_COMPONENT(Level_26)
 public:
  eng::Ref<eng::GameObject> Ques;      // the question block, dragged
  eng::Ref<eng::GameObject> posCheck;  // a marker inside it, in its coordinates

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("Ques", Ques);
    f.Field("posCheck", posCheck);
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  // Right once the marker is past the left bound; other directions never answer.
  void CheckAnswer() {
    if (solved_ || !Ques || !posCheck) return;
    auto bounds = levelkit::ReadPlayBounds();
    if (!bounds) return;
    const float x = posCheck->transform().localPosition().x + Ques->transform().localPosition().x;
    if (x >= bounds->left) return;
    // Drag events keep coming while the finger moves on; the answer is given once.
    solved_ = true;
    if (auto* drag = Ques->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    RightAnswer();
  }

 private:
  bool solved_ = false;
};
QV_REGISTER_COMPONENT(Level_26);

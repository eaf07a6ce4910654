// Level 168: how many eggs did the hen lay? She sits on them: move her aside and count three.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "toolkit/DragUI.h"

class Level_168 : public BaseLevel {
  QV_COMPONENT(Level_168)
 public:
  std::vector<eng::Ref<eng::Button>> lsBtnCheck;  // the first is the right count
  eng::Ref<DragUI> head;                          // the hen
  eng::Vec3 posHeadStart;

  // World units; moved this far or less she still hides the eggs.
  static constexpr float kMoved = 0.45f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, lsBtnCheck, head);
  }

  void Check() {
    if (!head) return;
    const eng::Vec2 now = head->transform().position().xy();
    eng::Vec2::Distance(now, posHeadStart.xy()) <= kMoved ? WrongAnswer() : RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (head) posHeadStart = head->transform().position();
    for (size_t i = 0; i < lsBtnCheck.size(); ++i)
      levelkit::OnClick(lsBtnCheck[i].get(), [this, i] { i == 0 ? Check() : WrongAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_168);

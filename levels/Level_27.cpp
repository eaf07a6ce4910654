// Level 27: how many animals? Two in plain sight, a fish in the pond and a bird in the tree: 4.
// The hint marks them one by one in the scene; a right answer without a spent hint shows the
// marks first and answers when they are all shown.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/NumberPicker.h"
#include "levels/kit/Reveal.h"

class Level_27 : public BaseLevel {
  QV_COMPONENT(Level_27)
 public:
  eng::Ref<eng::Button> btOK, btNext, btPre;
  eng::Ref<eng::Text> txtNumber;
  int answer = 0;
  int resultAnswer = 4;
  std::vector<eng::Ref<eng::GameObject>> objectsHint;
  bool isUsedHint = false;

  static constexpr float kMarkStep = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("btOK", btOK);
    f.Field("btNext", btNext);
    f.Field("btPre", btPre);
    f.Field("txtNumber", txtNumber);
    f.Field("objectsHint", objectsHint);
  }

  // The marks are the hint: no panel.
  void UseHint() override {
    levelkit::SpendHintWithoutPanel(*this);
    isUsedHint = true;
    marks_.ShowInTurn(gameObject(), objectsHint, kMarkStep);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto& mark : objectsHint)
      if (mark) mark->SetActive(false);
    picker_.Attach(txtNumber.get());
    picker_.BindButtons(btNext.get(), btPre.get());
    levelkit::OnClick(btOK.get(), [this] { OnClickOK(); });
  }

 private:
  void OnClickOK() {
    // Once right (the marks may still be showing), OK does nothing.
    if (solved_) return;
    answer = picker_.value();
    if (answer != resultAnswer) {
      WrongAnswer();
      return;
    }
    solved_ = true;
    if (isUsedHint) {
      RightAnswer();
      return;
    }
    marks_.ShowInTurn(gameObject(), objectsHint, kMarkStep, [this] { RightAnswer(); });
  }

  levelkit::NumberPicker picker_;
  levelkit::Reveal marks_;
  bool solved_ = false;
};
QV_REGISTER_COMPONENT(Level_27);

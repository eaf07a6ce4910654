// Level 8: tap three numbers that add up to 10. The same number may be tapped again: 2 + 2 + 6.
#include <array>
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"

class Level_8 : public BaseLevel {
  QV_COMPONENT(Level_8)
 public:
  eng::Ref<eng::Button> num2, num7, num8, num6, num3;
  int countCLick_num2 = 0, countCLick_num7 = 0, countCLick_num8 = 0, countCLick_num6 = 0,
      countCLick_num3 = 0;
  int resultAnswer = 10;
  int countClick = 0;
  int resultClick = 0;

  static constexpr int kTapsPerAttempt = 3;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("num2", num2);
    f.Field("num7", num7);
    f.Field("num8", num8);
    f.Field("num6", num6);
    f.Field("num3", num3);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    ResetAttempt();
    resultAnswer = 10;
    for (const Key& k : Keys()) levelkit::OnClick(k.button->get(), [this, k] { Tap(k); });
  }

 private:
  struct Key {
    eng::Ref<eng::Button>* button;
    int* counter;
    int value;
  };
  std::array<Key, 5> Keys() {
    return {{{&num2, &countCLick_num2, 2},
             {&num7, &countCLick_num7, 7},
             {&num8, &countCLick_num8, 8},
             {&num6, &countCLick_num6, 6},
             {&num3, &countCLick_num3, 3}}};
  }

  // The counter label is the button's child text (the button may carry its own label).
  static void ShowCount(const eng::Ref<eng::Button>& button, const std::string& text) {
    if (!button) return;
    for (eng::GameObject* child : button->gameObject()->children())
      if (auto* label = child->GetComponentInChildren<eng::Text>(true)) {
        label->SetText(text);
        return;
      }
  }

  void Tap(const Key& k) {
    ++countClick;
    resultClick += k.value;
    ++*k.counter;
    ShowCount(*k.button, "x" + std::to_string(*k.counter));
    // Only the third tap is judged; taps after a right attempt count on but are never judged.
    if (countClick != kTapsPerAttempt) return;
    if (resultClick == resultAnswer) {
      RightAnswer();
      return;
    }
    WrongAnswer();
    ResetAttempt();
  }

  void ResetAttempt() {
    countClick = 0;
    resultClick = 0;
    for (const Key& k : Keys()) {
      *k.counter = 0;
      ShowCount(*k.button, "");
    }
  }
};
QV_REGISTER_COMPONENT(Level_8);

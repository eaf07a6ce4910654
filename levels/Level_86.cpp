// Level 86: tap the nine numbers in the order the question gives. The question disappears after
// the second right tap, so the order must be remembered; a wrong tap starts over and shows it
// again.
#include <array>
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Checks taps one by one against a fixed sequence, with countClick as the only progress kept.
// Start ties each button to its value and label by array index, and OnTap compares that value with
// the next one expected. A match moves on, a mismatch clears the labels and goes back to the
// beginning.
class Level_86 : public BaseLevel {
  QV_COMPONENT(Level_86)
 public:
  eng::Ref<eng::Button> num_1_Btn, num_6_Btn, num_11_Btn, num_45_Btn, num_60_Btn, num_33_Btn,
      num_101_Btn, num_7_Btn, num_81_Btn;
  eng::Ref<eng::Text> num_1_Txt, num_6_Txt, num_11_Txt, num_45_Txt, num_60_Txt, num_33_Txt,
      num_101_Txt, num_7_Txt, num_81_Txt;  // the position each button was tapped at
  // Right taps so far, and so also the index in orderNums of the number expected next.
  int countClick = 0;
  std::array<int, 9> orderNums{};

  // Buttons() and Texts() must list their entries in this same order, since index i joins all
  // three.
  static constexpr std::array<int, 9> kOrder = {1, 6, 11, 45, 60, 33, 101, 7, 81};

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, num_1_Btn, num_6_Btn, num_11_Btn, num_45_Btn, num_60_Btn, num_33_Btn, num_101_Btn,
              num_7_Btn, num_81_Btn);
    QV_FIELDS(f, num_1_Txt, num_6_Txt, num_11_Txt, num_45_Txt, num_60_Txt, num_33_Txt, num_101_Txt,
              num_7_Txt, num_81_Txt);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    countClick = 0;
    orderNums = kOrder;
    for (size_t i = 0; i < kOrder.size(); ++i) {
      eng::Button* b = Buttons()[i];
      if (!b) continue;
      // A second listener would handle one tap twice: 1 would be accepted, then compared with 6
      // and judged wrong.
      b->onClick.RemoveAllListeners();
      const int value = kOrder[i];
      eng::Text* label = Texts()[i];
      b->onClick.AddListener([this, value, label] { OnTap(value, label); });
    }
  }

 private:
  std::array<eng::Button*, 9> Buttons() {
    return {num_1_Btn.get(),   num_6_Btn.get(),  num_11_Btn.get(),
            num_45_Btn.get(),  num_60_Btn.get(), num_33_Btn.get(),
            num_101_Btn.get(), num_7_Btn.get(),  num_81_Btn.get()};
  }
  std::array<eng::Text*, 9> Texts() {
    return {num_1_Txt.get(),   num_6_Txt.get(),  num_11_Txt.get(),
            num_45_Txt.get(),  num_60_Txt.get(), num_33_Txt.get(),
            num_101_Txt.get(), num_7_Txt.get(),  num_81_Txt.get()};
  }

  void OnTap(int value, eng::Text* label) {
    // After the ninth right tap countClick is 9, past the end of orderNums, so nothing below may
    // run once the level is won.
    if (rightAnswered()) return;
    if (label) label->SetText(std::to_string(countClick + 1));
    // After 1 and 6 the expected number is 11. Tapping 1 instead resets the count to 0, and that
    // tap is not taken as a new first one: 1 must be tapped again.
    if (value != orderNums[countClick]) {
      WrongAnswer();
      countClick = 0;
      for (eng::Text* t : Texts())
        if (t) t->SetText("");
      ShowQuestion(true);
      return;
    }
    ++countClick;
    if (countClick >= 2) ShowQuestion(false);
    if (countClick == static_cast<int>(orderNums.size())) RightAnswer();
  }

  void ShowQuestion(bool on) {
    if (txtQuestion) txtQuestion->gameObject()->SetActive(on);
  }
};
QV_REGISTER_COMPONENT(Level_86);

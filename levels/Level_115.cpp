// Level 115: tap the animals from the smallest to the biggest. They are drawn at sizes that lie:
// the ant is the largest picture and the elephant the smallest. Each tap marks its animal with
// its place in the order; after six taps the order is judged and a wrong one starts over.
#include <algorithm>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

class Level_115 : public BaseLevel {
  QV_COMPONENT(Level_115)
 public:
  std::vector<eng::Ref<eng::Image>> lsImg;  // marker of animal k + 1, hidden at start
  std::vector<std::string> lsSpNumber;      // item k marks the (k + 1)-th tap
  std::vector<int> lsAnswer;                // animals tapped so far, in tap order
  bool isDone = true;                       // no tap so far was out of order

  static constexpr int kTaps = 6;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, lsImg, lsSpNumber);
    f.Method<int>("OnclickNumber", [this](int n) { OnclickNumber(n); });
  }

  void OnclickNumber(int number) {
    if (rightAnswered() || number < 1 || number > static_cast<int>(lsImg.size())) return;
    if (std::find(lsAnswer.begin(), lsAnswer.end(), number) != lsAnswer.end()) return;
    lsAnswer.push_back(number);
    const int count = static_cast<int>(lsAnswer.size());
    if (eng::Image* mark = lsImg[number - 1].get()) {
      if (count - 1 < static_cast<int>(lsSpNumber.size())) mark->SetSprite(lsSpNumber[count - 1]);
      mark->gameObject()->SetActive(true);
    }
    if (number != count) isDone = false;
    if (count < kTaps) return;
    if (isDone) {
      RightAnswer();
      return;
    }
    WrongAnswer();
    HideMarks();
    lsAnswer.clear();
    isDone = true;
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    HideMarks();
  }

 private:
  void HideMarks() {
    for (auto& mark : lsImg)
      if (mark) mark->gameObject()->SetActive(false);
  }
};
QV_REGISTER_COMPONENT(Level_115);

// Level 20: put out the cigarette. Water, the extinguisher and the fan are wrong; three taps on the
// cigarette itself stub it out, its picture changing with each tap.
#include <algorithm>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"

class Level_20 : public BaseLevel {
  QV_COMPONENT(Level_20)
 public:
  eng::Ref<eng::Button> no1, no2, no3, checkBtn;
  eng::Ref<eng::Image> cigarette;
  std::vector<std::string> clicks;  // the picture for each tap count
  int numberClick = 0;
  int resultAnswer = 3;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("no1", no1);
    f.Field("no2", no2);
    f.Field("no3", no3);
    f.Field("checkBtn", checkBtn);
    f.Field("cigarette", cigarette);
    f.Field("clicks", clicks);
  }

  void OnClickCheck() {
    ++numberClick;
    if (cigarette && !clicks.empty()) {
      const int last = static_cast<int>(clicks.size()) - 1;
      cigarette->SetSprite(clicks[std::clamp(numberClick, 0, last)]);
    }
    // Taps after the third keep stubbing; the answer is given once.
    if (numberClick >= resultAnswer && !solved_) {
      solved_ = true;
      RightAnswer();
    }
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    numberClick = 0;
    resultAnswer = 3;
    for (auto* wrong : {&no1, &no2, &no3})
      levelkit::OnClick(wrong->get(), [this] { WrongAnswer(); });
    levelkit::OnClick(checkBtn.get(), [this] { OnClickCheck(); });
  }

 private:
  bool solved_ = false;
};
QV_REGISTER_COMPONENT(Level_20);

// Level 30: how many mushrooms? None until it rains: two taps on the cloud bring the rain and four
// mushrooms, and only then is 4 right.
#include <algorithm>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/NumberPicker.h"

// One tap counter drives both the scene and the answer check. Start hides the rain and mushrooms,
// draws the untouched cloud and connects the number picker and OK; cloud taps arrive through the
// method registered in Describe. OK tests the picked number and the counter together, so the right
// number given too early still counts as wrong.
class Level_30 : public BaseLevel {
  QV_COMPONENT(Level_30)
 public:
  eng::Ref<eng::Button> btOK, btNext, btPre;
  eng::Ref<eng::Text> txtNumber;
  int answer = 0;
  int resultAnswer = 4;
  std::vector<eng::Ref<eng::GameObject>> mushroom;
  eng::Ref<eng::Button> cloud;
  eng::Ref<eng::Image> imgThemeRain;
  std::vector<std::string> sprCloud;
  int countTap = 0, countNeedTap = 2;
  bool isHold = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("btOK", btOK);
    f.Field("btNext", btNext);
    f.Field("btPre", btPre);
    f.Field("txtNumber", txtNumber);
    f.Field("mushroom", mushroom);
    f.Field("cloud", cloud);
    f.Field("imgThemeRain", imgThemeRain);
    f.Field("sprCloud", sprCloud);
    f.Method("OnClickCloud", [this] { OnClickCloud(); });
  }

  void OnClickCloud() {
    ++countTap;
    ShowCloud();
    // Taps beyond the needed two pass this test again and just activate the same objects once
    // more.
    if (countTap < countNeedTap) return;
    if (imgThemeRain) imgThemeRain->gameObject()->SetActive(true);
    for (auto& m : mushroom)
      if (m) m->SetActive(true);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // Must be zero before ShowCloud below, which picks the sprite from it.
    countTap = 0;
    countNeedTap = 2;
    resultAnswer = 4;
    if (imgThemeRain) imgThemeRain->gameObject()->SetActive(false);
    for (auto& m : mushroom)
      if (m) m->SetActive(false);
    ShowCloud();
    picker_.Attach(txtNumber.get());
    picker_.BindButtons(btNext.get(), btPre.get());
    levelkit::OnClick(btOK.get(), [this] { OnClickOK(); });
  }

 private:
  void ShowCloud() {
    if (!cloud || sprCloud.empty()) return;
    // With three sprites last is 2, so taps 0, 1 and 2 show entries 0, 1 and 2, and a fourth tap
    // still shows entry 2. The empty check above keeps last from becoming -1, which std::clamp
    // does not allow as an upper bound here.
    const int last = static_cast<int>(sprCloud.size()) - 1;
    if (auto* image = cloud->gameObject()->GetComponent<eng::Image>())
      image->SetSprite(sprCloud[std::clamp(countTap, 0, last)]);
  }

  void OnClickOK() {
    // A wrong answer leaves solved_ false, so the player can try again.
    if (solved_) return;
    answer = picker_.value();
    if (answer == resultAnswer && countTap >= countNeedTap) {
      solved_ = true;
      RightAnswer();
    } else {
      WrongAnswer();
    }
  }

  levelkit::NumberPicker picker_;
  bool solved_ = false;
};
QV_REGISTER_COMPONENT(Level_30);

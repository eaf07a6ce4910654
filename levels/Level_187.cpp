// Level 187: the lamp shows a sequence of colours; press the buttons in the same order. A wrong
// press starts the player's turn again from the first step.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Plays the lamp sequence, then checks the player's presses against it. Update steps through
// oderTab on a timer and, once past its end, puts the default lamp back and sets isStart; presses
// are ignored until then. OnPointDown walks the same list with its own index, currentIndexTab,
// until the last right press sets isEnd and calls RightAnswer.
class Level_187 : public BaseLevel {
  QV_COMPONENT(Level_187)
 public:
  eng::Ref<eng::Image> imgLight;
  std::vector<std::string> arrSPLight;  // the lit lamp per button, button n at n - 1
  std::string defaultLight;
  eng::Ref<eng::GameObject> objCenter;
  bool _hold1 = false, _hold2 = false, _hold3 = false;
  bool isStart = false;  // the demonstration has ended
  float timeLight = 0.8f;
  int indexLight = 0;        // lamps shown in the demonstration
  std::vector<int> oderTab;  // the sequence, buttons from 1
  int currentIndexTab = 0;
  bool isEnd = false;
  eng::Ref<eng::Text> turnTxt;
  std::vector<eng::Ref<eng::Text>> GoTxt;

  static constexpr float kStepSeconds = 0.8f;
  static constexpr float kPunchScale = 1.1f, kPunchSeconds = 0.3f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, imgLight, arrSPLight, defaultLight, objCenter, oderTab, turnTxt, GoTxt);
    f.Method<eng::GameObject*>("OnPointerDownScale",
                               [this](eng::GameObject* b) { OnPointerDownScale(b); });
    f.Method<int>("OnPointDown", [this](int n) { OnPointDown(n); });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    _hold1 = _hold2 = _hold3 = false;
    timeLight = kStepSeconds;  // full: the first lamp lights on the first frame
    indexLight = 0;
    SetTurn("0/0");
    ShowGo(false);
  }

  void Update() override {
    if (isStart) return;
    timeLight += world().time().deltaTime;
    if (timeLight < kStepSeconds) return;
    // Time beyond the step is dropped, not carried over, so a slow frame delays the later lamps
    // instead of hurrying them.
    timeLight = 0;
    // The last lamp stays lit for a full step before the else branch ends the demonstration; an
    // empty sequence goes there on the first frame.
    if (indexLight < static_cast<int>(oderTab.size())) {
      ShowLamp(oderTab[indexLight]);
      ++indexLight;
      SetTurn("0/" + std::to_string(indexLight));
    } else {
      if (imgLight) imgLight->SetSprite(defaultLight);
      isStart = true;
      ShowGo(true);
    }
  }

 private:
  void OnPointerDownScale(eng::GameObject* button) {
    if (!isStart || isEnd || !button) return;
    // An earlier punch is stopped and the scale put back to 1, so quick presses do not grow the
    // button from a half-finished size.
    eng::Tweens::KillTweensOf(button);
    button->transform().SetLocalScale(1);
    eng::Tweens::Scale(button, kPunchScale, kPunchSeconds)
        .OnComplete([b = eng::Ref<eng::GameObject>(button)] {
          if (b) eng::Tweens::Scale(b.get(), 1.0f, kPunchSeconds);
        });
  }

  void OnPointDown(int n) {
    if (!isStart || isEnd) return;
    ShowGo(false);
    const int total = static_cast<int>(oderTab.size());
    // The bound is tested first, so an empty oderTab is not indexed and the press falls through to
    // WrongAnswer.
    if (currentIndexTab < total && n == oderTab[currentIndexTab]) {
      ShowLamp(n);
      SetTurn(std::to_string(currentIndexTab + 1) + "/" + std::to_string(total));
      // With three steps, the third right press finds currentIndexTab at 2: the text reads 3/3,
      // and 2 + 1 >= 3 ends the level.
      if (currentIndexTab + 1 >= total) {
        isEnd = true;
        RightAnswer();
      } else {
        ++currentIndexTab;
      }
      return;
    }
    WrongAnswer();
    // Only the player's index goes back; the demonstration is not played again.
    currentIndexTab = 0;
    if (imgLight) imgLight->SetSprite(defaultLight);
    SetTurn("0/" + std::to_string(total));
    ShowGo(true);
  }

  void ShowLamp(int button) {
    if (imgLight && button >= 1 && button <= static_cast<int>(arrSPLight.size()))
      imgLight->SetSprite(arrSPLight[button - 1]);
  }

  void SetTurn(const std::string& s) {
    if (turnTxt) turnTxt->SetText(s);
  }

  void ShowGo(bool on) {
    for (auto& t : GoTxt)
      if (t) t->gameObject()->SetActive(on);
  }
};
QV_REGISTER_COMPONENT(Level_187);

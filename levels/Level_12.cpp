// Level 12: turn on the lamp. The plug (pointer 1) is dragged to the wall socket (pointer 2);
// when a pointer goes down and the plug's prongs are at or below the socket's contact, the lamp
// lights.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"

class Level_12 : public BaseLevel {
  QV_COMPONENT(Level_12)
 public:
  bool _hold1 = false, _hold2 = false;
  std::string Light, Dark;  // the lamp lit / unlit
  eng::Ref<eng::Image> imgLight;
  eng::Ref<eng::GameObject> check1, check2;  // contact points of the plug and the socket
  bool isRight = false;

  static constexpr float kTouchDistance = 0.02f;  // world units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("Light", Light);
    f.Field("Dark", Dark);
    f.Field("imgLight", imgLight);
    f.Field("check1", check1);
    f.Field("check2", check2);
    f.Method<int>("OnPointDown", [this](int i) { OnPointDown(i); });
    f.Method<int>("OnPointUp", [this](int i) { OnPointUp(i); });
    f.Method<int>("HoldClick", [this](int i) { HoldClick(i); });
  }

  void OnPointDown(int indexHold) {
    SetHold(indexHold, true);
    Check();
  }
  void OnPointUp(int indexHold) { SetHold(indexHold, false); }
  void HoldClick(int indexHold) { SetHold(indexHold, true); }

  // Once only, however often the contacts meet.
  void RightAnswer() override {
    if (isRight) return;
    BaseLevel::RightAnswer();
    isRight = true;
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (imgLight) imgLight->SetSprite(Dark);
    isRight = false;
  }

 private:
  void SetHold(int indexHold, bool held) {
    if (indexHold == 1) _hold1 = held;
    if (indexHold == 2) _hold2 = held;
  }

  void Check() {
    if (!check1 || !check2) return;
    const eng::Vec3 p1 = check1->transform().position(), p2 = check2->transform().position();
    const float dx = p1.x - p2.x, dy = p1.y - p2.y;
    if (dx * dx + dy * dy <= kTouchDistance * kTouchDistance || p1.y < p2.y) {
      if (imgLight) imgLight->SetSprite(Light);
      RightAnswer();
    }
  }
};
QV_REGISTER_COMPONENT(Level_12);

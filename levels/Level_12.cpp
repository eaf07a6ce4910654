// Level 12: turn on the lamp. The plug (pointer 1) is dragged to the wall socket (pointer 2);
// when a pointer goes down and the plug's prongs are at or below the socket's contact, the lamp
// lights. A plug let go over the socket snaps into it, as the player sees it plugged.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/Nudge.h"
#include "toolkit/DragUI.h"

class Level_12 : public BaseLevel {
  QV_COMPONENT(Level_12)
 public:
  bool _hold1 = false, _hold2 = false;
  std::string Light, Dark;  // the lamp lit / unlit
  eng::Ref<eng::Image> imgLight;
  eng::Ref<eng::GameObject> check1, check2;  // contact points of the plug and the socket
  eng::Ref<eng::GameObject> snapTo;          // where a snapped plug's prongs go (check2 when none)
  bool isRight = false;

  static constexpr float kTouchDistance = 0.02f;  // world units
  // Prongs let go this near the socket's contact (world units) are over the socket's face.
  static constexpr float kSnapDistance = 0.8f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("Light", Light);
    f.Field("Dark", Dark);
    f.Field("imgLight", imgLight);
    f.Field("check1", check1);
    f.Field("check2", check2);
    f.Field("snapTo", snapTo);
    f.Method<int>("OnPointDown", [this](int i) { OnPointDown(i); });
    f.Method<int>("OnPointUp", [this](int i) { OnPointUp(i); });
    f.Method<int>("HoldClick", [this](int i) { HoldClick(i); });
    f.Method("DropPlug", [this] { DropPlug(); });
  }

  // The plug's drop, before its drop counts as a press: near the socket it goes into it. A drop
  // that will not light the lamp makes the lamp shake.
  void DropPlug() {
    if (isRight || !check1 || !check2) return;
    if (eng::GameObject* plug = check1->parent();
        plug && levelkit::WithinWorld(check1.get(), check2.get(), kSnapDistance)) {
      eng::GameObject* to = snapTo ? snapTo.get() : check2.get();
      const eng::Vec3 p1 = check1->transform().position(), p2 = to->transform().position();
      const eng::Vec3 at = plug->transform().position();
      plug->transform().SetPosition(eng::Vec3{at.x + p2.x - p1.x, at.y + p2.y - p1.y, at.z});
      if (auto* drag = plug->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    }
    if (!Touching() && imgLight) levelkit::Nudge(imgLight->gameObject());
  }

  void OnPointDown(int indexHold) {
    SetHold(indexHold, true);
    Check();
    // The socket pressed with no plug in it: it shakes, nothing more.
    if (indexHold == 2 && !isRight && check2) levelkit::Nudge(check2->parent());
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

  bool Touching() const {
    if (!check1 || !check2) return false;
    const eng::Vec3 p1 = check1->transform().position(), p2 = check2->transform().position();
    const float dx = p1.x - p2.x, dy = p1.y - p2.y;
    return dx * dx + dy * dy <= kTouchDistance * kTouchDistance || p1.y < p2.y;
  }

  void Check() {
    if (Touching()) {
      if (imgLight) imgLight->SetSprite(Light);
      RightAnswer();
    }
  }
};
QV_REGISTER_COMPONENT(Level_12);

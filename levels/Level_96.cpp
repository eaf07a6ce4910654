// Level 96: the bridge is broken. Holding the plank under the gap props it while the car crosses;
// a car that reaches the gap unpropped breaks the bridge.
#include <cmath>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"

class Level_96 : public BaseLevel {
  QV_COMPONENT(Level_96)
 public:
  eng::Ref<eng::Button> coverBtn, goBtn, restartBtn;
  float speedCard = 0.5f;  // world units a second
  eng::Ref<eng::GameObject> panelRestart;
  bool isCover = false, isPassLevel = false, carCanMove = false;
  eng::Ref<eng::GameObject> carObj, brigdeLeftObj, brigdeRightObj;
  eng::Ref<eng::GameObject> posCheckStart, posCheckEnd, posEndCar;

  static constexpr float kBreakAngle = 10;
  // The plank rises into the gap while it is held.
  static constexpr float kPropLift = 70;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, coverBtn, goBtn, restartBtn, speedCard, panelRestart, carObj, brigdeLeftObj,
              brigdeRightObj, posCheckStart, posCheckEnd, posEndCar);
    f.Method("IsPointerDownCover", [this] { SetCover(true); });
    f.Method("IsPointerUpCover", [this] { SetCover(false); });
  }

  void RightAnswer() override {
    BaseLevel::RightAnswer();
    isPassLevel = true;
    carCanMove = false;
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (goBtn) goBtn->onClick.RemoveAllListeners();
    if (restartBtn) restartBtn->onClick.RemoveAllListeners();
    // A broken bridge cannot be driven again: only the restart is left.
    levelkit::OnClick(goBtn.get(), [this] {
      if (!broken_) carCanMove = true;
    });
    levelkit::OnClick(restartBtn.get(), [this] { ResetAfterWrong(); });
    if (panelRestart) panelRestart->SetActive(false);
    if (coverBtn) plankY_ = coverBtn->gameObject()->transform().localPosition().y;
  }

  void Update() override {
    if (!carCanMove || isPassLevel || !carObj || !posCheckStart || !posCheckEnd || !posEndCar)
      return;
    const float dt = world().time().deltaTime;
    eng::Transform& car = carObj->transform();
    // Along the car's own x axis, mirror included: the car is laid out facing +x with x mirrored.
    const float deg = car.localEulerAngles().z * 3.14159265f / 180;
    const float sx = car.localScale().x < 0 ? -1.0f : 1.0f;
    const float step = -speedCard * dt;
    eng::Vec3 p = car.position();
    p.x += step * sx * std::cos(deg);
    p.y += step * sx * std::sin(deg);
    car.SetPosition(p);
    if (p.x < posCheckStart->transform().position().x) return;
    if (p.x < posCheckEnd->transform().position().x && !isCover) {
      WrongAnswer();
      carCanMove = false;
      broken_ = true;
      if (brigdeLeftObj) brigdeLeftObj->transform().SetLocalRotationZ(kBreakAngle);
      if (brigdeRightObj) brigdeRightObj->transform().SetLocalRotationZ(-kBreakAngle);
      if (panelRestart) panelRestart->SetActive(true);
      return;
    }
    if (p.x > posEndCar->transform().position().x) RightAnswer();
  }

 private:
  void SetCover(bool on) {
    isCover = on;
    if (!coverBtn) return;
    eng::Transform& t = coverBtn->gameObject()->transform();
    eng::Vec3 p = t.localPosition();
    p.y = plankY_ + (on ? kPropLift : 0);
    t.SetLocalPosition(p);
  }

  bool broken_ = false;
  float plankY_ = 0;
};
QV_REGISTER_COMPONENT(Level_96);

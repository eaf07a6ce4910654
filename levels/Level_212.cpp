// Level 212: the dog is lonely. Pressed and held like a word on a phone, it offers "copy"; the
// copy is the friend it needed.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/Hold.h"

class Level_212 : public BaseLevel {
  QV_COMPONENT(Level_212)
 public:
  eng::Ref<eng::Image> imgDog1, imgDog2;
  std::string spDog;
  eng::Ref<eng::GameObject> objCoppy;
  bool isDown = false;
  float timeDown = 0;

  static constexpr float kHoldSeconds = 4;
  static constexpr float kApartX = 150;  // canvas units either side of the middle
  static constexpr float kApartSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, imgDog1, imgDog2, spDog, objCoppy);
    hold_.DescribeArea(f, "OnDogDown", "OnDogUp");
    f.Method("OnclickCoppy", [this] { OnclickCoppy(); });
  }

  void OnclickCoppy() {
    if (copied_ || !imgDog1 || !imgDog2) return;
    copied_ = true;
    if (objCoppy) objCoppy->SetActive(false);
    imgDog2->SetEnabled(true);
    eng::Tweens::LocalMoveX(imgDog1->gameObject(), -kApartX, kApartSeconds);
    eng::Tweens::LocalMoveX(imgDog2->gameObject(), kApartX, kApartSeconds).OnComplete([this] {
      imgDog1->SetSprite(spDog);
      imgDog2->SetSprite(spDog);
      RightAnswer();
    });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (imgDog2) imgDog2->SetEnabled(false);
    if (objCoppy) objCoppy->SetActive(false);
  }

  void Update() override {
    // The button stays once shown, held or not.
    if (hold_.ended()) return;
    const bool shown = hold_.Tick(world().time().deltaTime);
    isDown = hold_.holding();
    timeDown = hold_.held();
    if (shown && objCoppy) objCoppy->SetActive(true);
  }

 private:
  levelkit::HoldTimer hold_{kHoldSeconds};
  bool copied_ = false;
};
QV_REGISTER_COMPONENT(Level_212);

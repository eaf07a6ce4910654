// Level 197: blue and yellow make green. One dog dropped on the other leaves one green dog, and
// then Done is right.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"

class Level_197 : public BaseLevel {
  QV_COMPONENT(Level_197)
 public:
  eng::Ref<eng::Button> blueDog, yellowDog;  // dragged
  std::string greenDogSpr;
  // An emoji carries no colour of its own, so the dogs are tinted; the green one takes this.
  eng::Color greenDogColor{0.45f, 0.8f, 0.35f, 1};
  bool isDone = false;

  static constexpr float kReach = 0.2f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, blueDog, yellowDog, greenDogSpr, greenDogColor);
    f.Method<bool>("OnEndDragDog", [this](bool isBlue) { OnEndDragDog(isBlue); });
    f.Method("OnClickDogDone", [this] { isDone ? RightAnswer() : WrongAnswer(); });
  }

 private:
  void OnEndDragDog(bool isBlueDog) {
    if (isDone || !blueDog || !yellowDog) return;
    if (!levelkit::WithinWorld(blueDog->gameObject(), yellowDog->gameObject(), kReach)) return;
    eng::Button* dragged = isBlueDog ? blueDog.get() : yellowDog.get();
    eng::Button* other = isBlueDog ? yellowDog.get() : blueDog.get();
    dragged->gameObject()->SetActive(false);
    if (auto* img = other->gameObject()->GetComponent<eng::Image>()) {
      img->SetSprite(greenDogSpr);
      img->color = greenDogColor;
    }
    isDone = true;
  }
};
QV_REGISTER_COMPONENT(Level_197);

// Level 63: pack her favourite thing for the trip. Her hair is a wig: dragged onto the suitcase
// it goes in and the suitcase shuts.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/SpringBack.h"

class Level_63 : public BaseLevel {
  QV_COMPONENT(Level_63)
 public:
  eng::Ref<eng::Button> theGirl, theMachine, theLight, theFire, theVali;
  std::string Vali_Open, Vali_Close;
  eng::Ref<eng::GameObject> transformHair, transformVali;
  eng::Vec3 posStartHair;

  // World units between the hair and the suitcase's centre that count as in: the suitcase's
  // picture, so a drop on it is a drop in it.
  static constexpr float kPackDistance = 0.6f;
  static constexpr float kBackSeconds = 0.3f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theGirl, theMachine, theLight, theFire, theVali, Vali_Open, Vali_Close,
              transformHair, transformVali);
    f.Method("EndDrag", [this] { EndDrag(); });
  }

  void EndDrag() {
    eng::GameObject* hair = transformHair.get();
    if (!hair || rightAnswered()) return;
    if (levelkit::WithinWorld(hair, transformVali.get(), kPackDistance)) {
      RightAnswer();
      return;
    }
    WrongAnswer();
    eng::Tweens::Move(hair, posStartHair, kBackSeconds);
  }

  void RightAnswer() override {
    if (transformHair) transformHair->SetActive(false);
    SetVali(Vali_Close);
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto* b : {&theGirl, &theMachine, &theLight, &theFire, &theVali})
      levelkit::OnClick(b->get(), [this] { WrongAnswer(); });
    if (auto* spring = gameObject()->GetComponent<levelkit::SpringBack>())
      spring->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
    SetVali(Vali_Open);
    if (transformHair) posStartHair = transformHair->transform().position();
  }

 private:
  void SetVali(const std::string& sprite) {
    if (eng::Image* img = theVali ? theVali->gameObject()->GetComponent<eng::Image>() : nullptr)
      img->SetSprite(sprite);
  }
};
QV_REGISTER_COMPONENT(Level_63);

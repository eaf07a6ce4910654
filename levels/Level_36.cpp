// Level 36: make the dog angry. Taps on the dog and the toys are wrong, and a toy dragged about
// springs back as wrong; taking the bone at least 50 units away from the dog answers.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/SpringBack.h"
#include "toolkit/DragUI.h"

class Level_36 : public BaseLevel {
  QV_COMPONENT(Level_36)
 public:
  eng::Ref<eng::Button> theDog, theRock, theSpeaker, theTennisBall;
  eng::Ref<eng::GameObject> transformSkull, transformDog;  // the bone and the dog
  std::string Dog_angry, Dog_happy;
  bool isEnd = false;
  eng::Vec3 localPositionWrong;

  static constexpr float kAwayDistance = 50;  // canvas units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theDog", theDog);
    f.Field("theRock", theRock);
    f.Field("theSpeaker", theSpeaker);
    f.Field("theTennisBall", theTennisBall);
    f.Field("transformSkull", transformSkull);
    f.Field("transformDog", transformDog);
    f.Field("Dog_angry", Dog_angry);
    f.Field("Dog_happy", Dog_happy);
    f.Method("OnEndDrag", [this] { OnEndDrag(); });
    f.Method<eng::GameObject*>("BeginDragWrong", [this](eng::GameObject* t) { BeginDragWrong(t); });
    f.Method<eng::GameObject*>("EndDragWrong", [this](eng::GameObject* t) { EndDragWrong(t); });
  }

  void OnEndDrag() {
    if (isEnd || !transformSkull || !transformDog) return;
    const eng::Vec2 d = transformSkull->transform().localPosition().xy() -
                        transformDog->transform().localPosition().xy();
    if (d.x * d.x + d.y * d.y < kAwayDistance * kAwayDistance) return;
    isEnd = true;
    if (auto* drag = transformSkull->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    RightAnswer();
  }

  // The toys go back where their drag began; a drop on that very spot is no wrong move.
  void BeginDragWrong(eng::GameObject* tran) {
    if (!tran) return;
    localPositionWrong = tran->transform().localPosition();
    if (spring_) spring_->BeginDrag(tran);
  }
  void EndDragWrong(eng::GameObject* tran) {
    if (spring_) spring_->EndDrag(tran);
  }

  void RightAnswer() override {
    if (Image* dog = DogImage()) dog->SetSprite(Dog_angry);
    BaseLevel::RightAnswer();
  }

 protected:
  using Image = eng::Image;

  void Start() override {
    BaseLevel::Start();
    isEnd = false;
    if (Image* dog = DogImage()) dog->SetSprite(Dog_happy);
    for (auto* wrong : {&theRock, &theSpeaker, &theTennisBall, &theDog})
      levelkit::OnClick(wrong->get(), [this] {
        if (!isEnd) WrongAnswer();
      });
    spring_ = gameObject()->GetComponent<levelkit::SpringBack>();
    if (spring_)
      spring_->onSpringBack = [this](eng::GameObject*) {
        if (!isEnd) WrongAnswer();
      };
  }

 private:
  Image* DogImage() const { return theDog ? theDog->gameObject()->GetComponent<Image>() : nullptr; }
  levelkit::SpringBack* spring_ = nullptr;
};
QV_REGISTER_COMPONENT(Level_36);

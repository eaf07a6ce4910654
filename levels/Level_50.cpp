// Level 50: give the medal to the smartest player. The smartest one playing is "you": the medal
// dropped on that word wins; dropped anywhere else it is wrong and springs back.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/SpringBack.h"

class Level_50 : public BaseLevel {
  QV_COMPONENT(Level_50)
 public:
  eng::Ref<eng::GameObject> theTextYou;

  static constexpr float kOnYou = 0.35f;  // world units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theTextYou", theTextYou);
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* t) { EndDrag(t); });
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void EndDrag(eng::GameObject* tran) {
    if (!tran || rightAnswered()) return;
    if (levelkit::WithinWorld(tran, theTextYou.get(), kOnYou))
      CheckAnswer();
    else if (spring_)
      spring_->EndDrag(tran);  // wrong, and back where the drag began
    else
      WrongAnswer();
  }
  void CheckAnswer() { RightAnswer(); }

 protected:
  void Start() override {
    BaseLevel::Start();
    spring_.Reset(gameObject()->GetComponent<levelkit::SpringBack>());
    if (spring_) spring_->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
  }

 private:
  eng::Ref<levelkit::SpringBack> spring_;
};
QV_REGISTER_COMPONENT(Level_50);

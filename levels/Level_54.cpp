// Level 54: tap the cat. The big cats are wrong; the house cat hides behind the sofa with its
// head showing. Anything moved by a drag counts as a wrong move and stays where it was put.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "levels/kit/SpringBack.h"

class Level_54 : public BaseLevel {
  QV_COMPONENT(Level_54)
 public:
  eng::Ref<eng::Button> theCat;
  std::vector<eng::Ref<eng::Button>> theWrong;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theCat", theCat);
    f.Field("theWrong", theWrong);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(theCat.get(), [this] { RightAnswer(); });
    for (auto& b : theWrong) levelkit::OnClick(b.get(), [this] { WrongAnswer(); });
    // Dragged things stay where they are dropped; moving one is still a wrong move.
    if (auto* spring = gameObject()->GetComponent<levelkit::SpringBack>()) {
      spring->accepts = [this, spring](eng::GameObject* g) {
        const eng::Vec3 start = spring->StartOf(g), now = g->transform().localPosition();
        if (now.x != start.x || now.y != start.y) WrongAnswer();
        return true;
      };
    }
  }
};
QV_REGISTER_COMPONENT(Level_54);

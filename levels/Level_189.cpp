// Level 189: it is too hot in the sun. Walked into the tree's shade he cools down, and OK counts
// from then on, even if he wanders back out.
#include <cmath>
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/PerFrame.h"

class Level_189 : public BaseLevel {
  QV_COMPONENT(Level_189)
 public:
  eng::Ref<eng::GameObject> tfPlayer, tfCheckDone;
  eng::Ref<eng::Image> viewPlayer;
  std::string spPlayerDone, spPlayerNormal;
  bool isDone = false;

  static constexpr float kShadeHalfWidth = 20;  // local units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tfPlayer, tfCheckDone, viewPlayer, spPlayerDone, spPlayerNormal);
    f.Method("CheckAnswer", [this] { isDone ? RightAnswer() : WrongAnswer(); });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::EachFrame(gameObject(), [this] {
      if (!tfPlayer || !tfCheckDone) return;
      const bool inShade = std::fabs(tfPlayer->transform().localPosition().x -
                                     tfCheckDone->transform().localPosition().x) <= kShadeHalfWidth;
      if (inShade) isDone = true;
      if (viewPlayer) viewPlayer->SetSprite(inShade ? spPlayerDone : spPlayerNormal);
    });
  }
};
QV_REGISTER_COMPONENT(Level_189);

// Level 229: the boss sees visitors who knock three times. The third knock opens the door; more
// knocks after that change nothing.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

class Level_229 : public BaseLevel {
  QV_COMPONENT(Level_229)
 public:
  eng::Ref<eng::Image> viewBoss;
  std::string spBoss;
  int count = 0;  // knocks

  static constexpr int kKnocks = 3;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, viewBoss, spBoss);
    f.Method("BtnDone", [this] { BtnDone(); });
  }

  void BtnDone() {
    if (count >= kKnocks) return;
    if (++count < kKnocks) return;
    if (viewBoss) viewBoss->SetSprite(spBoss);
    RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_229);

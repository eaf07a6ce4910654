// Level 10: which one is right? Every sign on the screen means "right", so any of them is.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"

class Level_10 : public BaseLevel {
  QV_COMPONENT(Level_10)
 public:
  eng::Ref<eng::Button> veryGood, veryCool, goodGood, betterThan;  // all right

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("veryGood", veryGood);
    f.Field("veryCool", veryCool);
    f.Field("goodGood", goodGood);
    f.Field("betterThan", betterThan);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto* right : {&veryGood, &veryCool, &goodGood, &betterThan})
      levelkit::OnClick(right->get(), [this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_10);

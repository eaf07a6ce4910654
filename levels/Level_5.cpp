// Level 5: which dog can't bark? The hot dog.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"

// Binds six buttons once at the start: five share the wrong answer and one gives the right one,
// with no state kept here between taps.
class Level_5 : public BaseLevel {
  QV_COMPONENT(Level_5)
 public:
  eng::Ref<eng::Button> dog1, dog2, dog3, dog4, dog5;  // wrong
  eng::Ref<eng::Button> dog0;                          // right

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("dog1", dog1);
    f.Field("dog2", dog2);
    f.Field("dog3", dog3);
    f.Field("dog4", dog4);
    f.Field("dog5", dog5);
    f.Field("dog0", dog0);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // The list holds pointers, so the loop reads the fields themselves and copies no Ref.
    for (auto* wrong : {&dog1, &dog2, &dog3, &dog4, &dog5})
      levelkit::OnClick(wrong->get(), [this] { WrongAnswer(); });
    levelkit::OnClick(dog0.get(), [this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_5);

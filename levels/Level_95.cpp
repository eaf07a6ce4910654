// Level 95: which switch lights the lamp? They are all wired to it: flipping any switch, on or
// off, is right.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

class Level_95 : public BaseLevel {
  QV_COMPONENT(Level_95)
 public:
  std::vector<eng::Ref<eng::Toggle>> toggles;
  eng::Ref<eng::Image> lamp;  // lit by the answer

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, toggles, lamp);
  }

  void RightAnswer() override {
    if (lamp) lamp->color = eng::Color{1, 1, 1, 1};
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto& t : toggles)
      if (t) t->onValueChanged.AddListener([this](bool) { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_95);

// Level 95: which switch lights the lamp? They are all wired to it: flipping any switch, on or
// off, is right.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Toggle.h"

class Level_95 : public BaseLevel {
  QV_COMPONENT(Level_95)
 public:
  std::vector<eng::Ref<eng::Toggle>> toggles;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, toggles);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto& t : toggles)
      if (t) t->onValueChanged.AddListener([this](bool) { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_95);

// Level 100: which emoji shows how you feel? Every one: whatever the template routes them to,
// each emoji is made a right answer.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"

class Level_100 : public BaseLevel {
  QV_COMPONENT(Level_100)
 public:
  std::vector<eng::Ref<eng::Button>> emojjis;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, emojjis);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto& e : emojjis) {
      if (!e) continue;
      e->onClick.RemoveAllListeners();
      levelkit::OnClick(e.get(), [this] { RightAnswer(); });
    }
  }
};
QV_REGISTER_COMPONENT(Level_100);

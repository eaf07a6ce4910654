// Level 76: which one talks but has no mouth? The radio. Everything else is wrong, tapped or
// dragged about.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "levels/kit/SpringBack.h"

// Every button in theWrongs gives the wrong answer and theRadio the right one, and a SpringBack
// beside the level reports its spring-backs as wrong too. All of it runs through the two
// overrides, which share isEnd: once the right answer is in, later mistakes are dropped.
class Level_76 : public BaseLevel {
  QV_COMPONENT(Level_76)
 public:
  std::vector<eng::Ref<eng::Button>> theWrongs;
  eng::Ref<eng::Button> theRadio;
  bool isEnd = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theWrongs, theRadio);
  }

  void RightAnswer() override {
    // Set before the base runs, so a wrong answer raised from here on is already ignored.
    isEnd = true;
    BaseLevel::RightAnswer();
  }

  void WrongAnswer() override {
    if (!isEnd) BaseLevel::WrongAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto& b : theWrongs) levelkit::OnClick(b.get(), [this] { WrongAnswer(); });
    levelkit::OnClick(theRadio.get(), [this] { RightAnswer(); });
    // Looked up on the level's own object; without one, only taps are judged.
    if (auto* spring = gameObject()->GetComponent<levelkit::SpringBack>())
      spring->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
  }
};
QV_REGISTER_COMPONENT(Level_76);

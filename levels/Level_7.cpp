// Level 7: find the one with a different colour. Every shape gets a random shade of orange; the
// question, in the body text colour, is the one that differs, and tapping it is right.
#include "core/BaseLevel.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"

class Level_7 : public BaseLevel {
  QV_COMPONENT(Level_7)
 public:
  static constexpr const char* kColorTag = "Color_Level_7";

  // A shade drawn from a in [100, 255): red a, green a / 2, blue a / 3.
  static eng::Color RandomShade() {
    const int a = eng::Random::Range(100, 255);
    return eng::Color{a / 255.0f, (a / 2) / 255.0f, (a / 3) / 255.0f, 1};
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (eng::Text* question = txtQuestion.get())
      levelkit::OnClick(question->gameObject(), [this] { RightAnswer(); });
    Recolour(gameObject());
  }

 private:
  // Each tagged object draws its own shade.
  void Recolour(eng::GameObject* go) {
    if (go->CompareTag(kColorTag))
      if (auto* img = go->GetComponent<eng::Image>()) img->color = RandomShade();
    for (eng::GameObject* child : go->children()) Recolour(child);
  }
};
QV_REGISTER_COMPONENT(Level_7);

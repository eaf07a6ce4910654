// Level 73: tap the crocodile that is red. None is: the word "red" of the question, dragged
// onto a crocodile, paints it, and then that crocodile is the one to tap.
#include <limits>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerLanguage.h"
#include "levels/kit/SpringBack.h"

class Level_73 : public BaseLevel {
  QV_COMPONENT(Level_73)
 public:
  std::vector<eng::Ref<eng::Button>> theCrocodiles;
  std::string sprRed;
  eng::Color redColor{0.95f, 0.25f, 0.25f, 1};     // the paint over the crocodile's picture
  eng::Ref<eng::GameObject> RedText;               // the draggable word
  std::vector<levelkit::LanguageObject> RedTexts;  // the word "red" in each language
  bool isRed = false;

  // World units from a crocodile's centre: a drop on its picture paints it.
  static constexpr float kPaintDistance = 0.9f;
  static constexpr float kBackSeconds = 0.3f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theCrocodiles, sprRed, redColor, RedText);
    f.Records("RedTexts", RedTexts);
    f.Method<eng::GameObject*>("BeginDrag", [this](eng::GameObject* t) { BeginDrag(t); });
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* t) { EndDrag(t); });
    f.Method("EndDragWrong", [this] { WrongAnswer(); });
  }

  // The question as the base writes it, and the word in the current language.
  void UpdateText() override {
    BaseLevel::UpdateText();
    const levelkit::LanguageObject* entry =
        levelkit::ForLanguage(RedTexts, levelkit::CurrentLanguage());
    eng::Text* word = RedText ? RedText->GetComponentInChildren<eng::Text>() : nullptr;
    if (word && entry) word->SetText(entry->word);
  }

  void BeginDrag(eng::GameObject* tran) {
    if (tran) wordStart_ = tran->transform().localPosition();
  }

  // The nearest crocodile under the dropped word turns red; the word goes back to the question.
  void EndDrag(eng::GameObject* tran) {
    if (!tran) return;
    eng::Tweens::LocalMove(tran, wordStart_, kBackSeconds);
    if (isRed) return;
    eng::Button* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto& c : theCrocodiles) {
      if (!c) continue;
      const float d = levelkit::WorldDistance2D(tran, c->gameObject());
      if (d < kPaintDistance && d < best) best = d, nearest = c.get();
    }
    if (!nearest) return;
    isRed = true;
    nearest->onClick.RemoveAllListeners();
    nearest->onClick.AddListener([this] { RightAnswer(); });
    if (auto* img = nearest->gameObject()->GetComponent<eng::Image>()) {
      img->SetSprite(sprRed);
      img->color = redColor;
    }
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::ReportUnknownLanguages(RedTexts, "Level_73 RedTexts");
    for (auto& c : theCrocodiles) levelkit::OnClick(c.get(), [this] { WrongAnswer(); });
    if (auto* spring = gameObject()->GetComponent<levelkit::SpringBack>())
      spring->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
  }

 private:
  eng::Vec3 wordStart_;
};
QV_REGISTER_COMPONENT(Level_73);

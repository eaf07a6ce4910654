// Level 22: serve today's dish on both plates. There is one chicken picture; the other "chicken"
// is the dish's name in the question, which is dragged onto the other plate. Each language has
// its own question object with its own draggable word.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/LevelKit.h"
#include "levels/kit/DropZone.h"
#include "levels/kit/PerLanguage.h"

// One language's question: the object holding its sentence and word, and the word's rectangle
// inside the draggable word.
struct LocalizeAnswer {
  std::string language;
  eng::Ref<eng::GameObject> Question;
  eng::Ref<eng::GameObject> Answer;
  void Describe(eng::Fields& f) {
    f.Field("language", language);
    f.Field("Question", Question);
    f.Field("Answer", Answer);
  }
};

class Level_22 : public BaseLevel {
  QV_COMPONENT(Level_22)
 public:
  eng::Ref<eng::GameObject> thePlate1, thePlate2;
  eng::Ref<eng::GameObject> Chicken;
  eng::Ref<eng::GameObject> ChickenText;  // the current language's draggable word
  std::vector<LocalizeAnswer> ChickenTexts;
  bool isFullPlate1 = false, isFullPlate2 = false;
  eng::Ref<eng::GameObject> currentTransform;
  float maxX_1 = 0, minX_1 = 0, maxY_1 = 0, minY_1 = 0;
  float maxX_2 = 0, minX_2 = 0, maxY_2 = 0, minY_2 = 0;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("thePlate1", thePlate1);
    f.Field("thePlate2", thePlate2);
    f.Field("Chicken", Chicken);
    f.Field("ChickenText", ChickenText);
    f.Optional("ChickenText");  // taken from the language's entry when the texts are written
    f.Records("ChickenTexts", ChickenTexts);
    f.Method<eng::GameObject*>("BeginDrag", [this](eng::GameObject* t) { BeginDrag(t); });
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* t) { EndDrag(t); });
  }

  void BeginDrag(eng::GameObject* tran) { currentTransform.Reset(tran); }

  void EndDrag(eng::GameObject* tran) {
    if (!tran) return;
    if (plate1_.Holds(tran))
      tran->transform().SetLocalPosition(thePlate1->transform().localPosition().xy());
    else if (plate2_.Holds(tran))
      tran->transform().SetLocalPosition(thePlate2->transform().localPosition().xy());
    Check();
  }

  // The question and its word come from the language's own object; the title shows the
  // question number. A language without an entry uses the English one.
  void UpdateText() override {
    for (auto& entry : ChickenTexts)
      if (entry.Question) entry.Question->SetActive(false);
    const LocalizeAnswer* current =
        levelkit::ForLanguage(ChickenTexts, levelkit::CurrentLanguage());
    if (!current) return;
    if (current->Question) current->Question->SetActive(true);
    if (current->Answer && current->Answer->transform().parent())
      ChickenText.Reset(current->Answer->transform().parent()->gameObject());
    levelkit::ShowTitleByQuestion(*this);
  }

 protected:
  void Start() override {
    levelkit::ReportUnknownLanguages(ChickenTexts, "Level_22 ChickenTexts");
    BaseLevel::Start();
    plate1_ = levelkit::DropZone::Of(thePlate1.get());
    plate2_ = levelkit::DropZone::Of(thePlate2.get());
    minX_1 = plate1_.minX, maxX_1 = plate1_.maxX, minY_1 = plate1_.minY, maxY_1 = plate1_.maxY;
    minX_2 = plate2_.minX, maxX_2 = plate2_.maxX, minY_2 = plate2_.minY, maxY_2 = plate2_.maxY;
  }

 private:
  void Check() {
    if (solved_ || !Chicken || !ChickenText) return;
    const bool picture1 = plate1_.Holds(Chicken.get()), picture2 = plate2_.Holds(Chicken.get());
    const bool word1 = plate1_.Holds(ChickenText.get()), word2 = plate2_.Holds(ChickenText.get());
    if (!((picture1 && word2) || (picture2 && word1))) return;
    solved_ = true;
    RightAnswer();
  }

  levelkit::DropZone plate1_, plate2_;
  bool solved_ = false;
};
QV_REGISTER_COMPONENT(Level_22);

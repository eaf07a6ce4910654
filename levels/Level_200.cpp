// Level 200: a colour word written in another colour; the ink is the answer. The question is
// drawn in the scene, one picture per language, so the word is read in the player's language.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "levels/kit/PerLanguage.h"

class Level_200 : public BaseLevel {
  QV_COMPONENT(Level_200)
 public:
  std::vector<levelkit::LanguageObject> QuestionTexts;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Records("QuestionTexts", QuestionTexts);
  }

  // The title only; the question is the language's picture.
  void UpdateText() override {
    levelkit::ShowTitleByQuestion(*this);
    const levelkit::LanguageObject* shown = levelkit::ShowForLanguage(QuestionTexts);
    eng::Debug::Log("Level_200: question picture for " + levelkit::CurrentLanguage() + ": " +
                    (shown ? shown->language : std::string("none")));
  }

 protected:
  void Start() override {
    levelkit::ReportUnknownLanguages(QuestionTexts, "Level_200 QuestionTexts");
    BaseLevel::Start();
  }
};
QV_REGISTER_COMPONENT(Level_200);

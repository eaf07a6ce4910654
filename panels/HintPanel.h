#pragma once
// The hint of the current level, paid for already: its text, or a picture for the few levels
// whose hint is one.
#include <string>
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/BaseBox.h"

// A picture hint, matched against a level's IDQuestion.
struct ImageHintQuestion {
  int idLevel = 0;
  std::string hintSpr;
  float scale = 1;
  void Describe(eng::Fields& f) {
    f.Field("idLevel", idLevel);
    f.Field("hintSpr", hintSpr);
    f.Field("scale", scale);
  }
};

class HintPanel : public BaseBox {
  QV_COMPONENT(HintPanel)
 public:
  // The pooled panel under the home scene's popup parent, opened and showing strHint.
  static HintPanel* Setup(const std::string& strHint);
  static HintPanel* instance();

  eng::Ref<eng::Text> txtHintInfo;
  eng::Ref<eng::Image> imgHintInfo;
  eng::Ref<eng::Button> btOK;
  std::vector<ImageHintQuestion> imageHintQuestion;
  std::string hintInfo;

  void InitData(const std::string& hint);
  void UpdateUI();
  void SetHintImg(int idLevel);
  void OnClickOK();
  void OnStart() override;

  void Describe(eng::Fields& f) override;
};

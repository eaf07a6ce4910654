// Level 90: four animals hide in the forest. Each found one is circled and counts once; the
// hint circles all four in the scene instead of opening the hint panel.
#include <array>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/kit/Reveal.h"

class Level_90 : public BaseLevel {
  QV_COMPONENT(Level_90)
 public:
  std::vector<eng::Ref<eng::Button>> objectChoice;
  std::vector<eng::Ref<eng::Image>> HintImg;  // a circle per object
  int numObjectFound = 0;

  static constexpr int kToFind = 4;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, objectChoice, HintImg);
  }

  void UseHint() override {
    levelkit::SpendHintWithoutPanel(*this);
    for (size_t i = 0; i < HintImg.size() && i < reveals_.size(); ++i)
      reveals_[i].Fill(HintImg[i].get(), levelkit::kFillRevealSeconds, {},
                       levelkit::Reveal::Again::Restart);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    numObjectFound = 0;
    for (size_t i = 0; i < objectChoice.size(); ++i) {
      eng::Button* b = objectChoice[i].get();
      if (!b) continue;
      b->onClick.RemoveAllListeners();
      b->SetInteractable(true);
      b->onClick.AddListener([this, i] { Found(i); });
    }
    for (auto& img : HintImg)
      if (img) img->SetFillAmount(0);
  }

 private:
  void Found(size_t i) {
    eng::Button* b = objectChoice[i].get();
    // A found object is no longer a button: a second tap cannot count it again.
    if (!b || !b->interactable) return;
    b->SetInteractable(false);
    ++numObjectFound;
    if (i < HintImg.size() && i < reveals_.size())
      reveals_[i].Fill(HintImg[i].get(), levelkit::kFillRevealSeconds, {},
                       levelkit::Reveal::Again::Restart);
    if (numObjectFound >= kToFind) RightAnswer();
  }

  std::array<levelkit::Reveal, kToFind> reveals_;
};
QV_REGISTER_COMPONENT(Level_90);

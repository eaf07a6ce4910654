// Level 62: clean the window. Rubbing the glass with the finger wipes the dirt off in four
// steps; the rock, the cat, the hammer and grandma are wrong, tapped or dragged.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/SpringBack.h"
#include "levels/kit/Wipe.h"
#include "toolkit/DragUI.h"

class Level_62 : public BaseLevel {
  QV_COMPONENT(Level_62)
 public:
  eng::Ref<eng::GameObject> theRock, theCat, theHammer, theGrand;
  eng::Ref<eng::Image> dirtyImg;  // carries the collider named "Dirty"
  // The dirt's stages, cleanest last. Our dirt is a tinted shape, so a stage is its opacity.
  std::vector<float> dirtyStages;
  int currentClear = 0;
  bool isChoiceObj = false;  // a wrong object is being dragged: no wiping meanwhile

  static constexpr int kSteps = 4;
  static constexpr float kStartTimer = 0.25f;  // so the first touch of the dirt already counts

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theRock, theCat, theHammer, theGrand, dirtyImg, dirtyStages);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    currentClear = 0;
    ShowStage(0);
    eng::GameObject* wrongs[] = {theRock.get(), theCat.get(), theHammer.get(), theGrand.get()};
    for (eng::GameObject* g : wrongs) levelkit::OnClick(g, [this] { WrongAnswer(); });
    if (auto* spring = gameObject()->GetComponent<levelkit::SpringBack>())
      spring->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
    wipe_ = levelkit::Wipe::Start(
        gameObject(), {.name = "Dirty", .startTimer = kStartTimer, .steps = kSteps},
        [this](int n) {
          currentClear = n;
          if (n < kSteps) ShowStage(n);
        },
        [this] {
          if (dirtyImg) dirtyImg->gameObject()->SetActive(false);
          RightAnswer();
        });
    wipe_.SetPaused([this] {
      isChoiceObj = false;
      for (auto* g : {&theRock, &theCat, &theHammer, &theGrand})
        if (*g)
          if (DragUI* d = (*g)->GetComponent<DragUI>(); d && d->isDraging) isChoiceObj = true;
      return isChoiceObj;
    });
  }

 private:
  void ShowStage(int n) {
    if (dirtyImg && n >= 0 && n < static_cast<int>(dirtyStages.size()))
      for (eng::Image* img : dirtyImg->gameObject()->GetComponentsInChildren<eng::Image>())
        img->SetAlpha(dirtyStages[n]);  // the splashes on it fade along
  }
  levelkit::Wipe wipe_;
};
QV_REGISTER_COMPONENT(Level_62);

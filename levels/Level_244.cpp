// Level 244: make it all green, then let the sun shine. The two clouds meet and rain on the dry
// field, the sprout grows into a tree on the wet grass, the sun turns the question itself green,
// and once both clouds are pushed to the edges they drift off.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/Reveal.h"
#include "toolkit/DragUI.h"

class Level_244 : public BaseLevel {
  QV_COMPONENT(Level_244)
 public:
  eng::Ref<DragUI> dragSon, dragCloud1, dragCloud2, dragTK;  // the sun, the clouds, the sprout
  eng::Ref<eng::Image> viewRain, viewCo, viewTK;  // the rain, the field, the sprout's picture
  std::string spCo, spTK;                         // the wet grass, the grown tree
  bool isDone = false;                            // it has rained
  bool isDone2 = false;                           // the tree has grown
  bool isDone3 = false;                           // the sun has turned the question green
  static constexpr float kNear = 0.25f, kRainSeconds = 1;
  static constexpr float kRainReach = 100;  // canvas units either side of the field's middle
  static constexpr float kAside = 300;      // canvas units from the middle: the sky is clear
  static constexpr float kAwayX = 1000, kAwaySeconds = 1;
  static constexpr float kTreeScale = 2, kGrowSeconds = 0.5f;
  static constexpr eng::Color kGreen{0.263f, 0.667f, 0.545f, 1};

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragSon, dragCloud1, dragCloud2, dragTK, viewRain, viewCo, viewTK, spCo, spTK);
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void CheckAnswer() {
    Steps();  // a drop on the frame the sun arrives still counts
    if (!isDone || !isDone2 || !isDone3 || leaving_ || !dragCloud1 || !dragCloud2) return;
    for (DragUI* cloud : {dragCloud1.get(), dragCloud2.get()})
      if (std::fabs(cloud->transform().localPosition().x) < kAside) return;
    leaving_ = true;
    for (DragUI* cloud : {dragCloud1.get(), dragCloud2.get()}) {
      cloud->SetActiveDrag(false);
      const float x = cloud->transform().localPosition().x > 0 ? kAwayX : -kAwayX;
      eng::Tween move = eng::Tweens::LocalMoveX(cloud->gameObject(), x, kAwaySeconds);
      if (cloud == dragCloud2.get()) move.OnComplete([this] { RightAnswer(); });
    }
  }

  void WrongAnswer() override {
    if (leaving_) return;  // the sky is already clearing: the answer is on its way
    BaseLevel::WrongAnswer();
    ResetAfterWrong();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (viewRain) viewRain->gameObject()->SetActive(false);
    tick_ = levelkit::EachFrame(gameObject(), [this] { Steps(); });
  }

 private:
  // The three steps, in order; each acts once.
  void Steps() {
    if (!isDone) {
      if (!rain_.running() && levelkit::WithinWorld(Go(dragCloud1), Go(dragCloud2), kNear)) Rain();
      return;
    }
    if (!isDone2) {
      if (levelkit::WithinWorld(Go(dragTK), Go(viewCo), kNear)) Grow();
      return;
    }
    if (!isDone3 && txtQuestion && levelkit::WithinWorld(Go(dragSon), Go(txtQuestion), kNear)) {
      isDone3 = true;
      txtQuestion->color = kGreen;
    }
  }

  void Rain() {
    if (!viewRain) return Rained();
    // It rains where the clouds met, as long as that is over the field.
    auto& rain = viewRain->transform();
    const float meet =
        (dragCloud1->transform().localPosition().x + dragCloud2->transform().localPosition().x) / 2;
    rain.SetLocalPosition({std::clamp(meet, -kRainReach, kRainReach), rain.localPosition().y,
                           rain.localPosition().z});
    viewRain->gameObject()->SetActive(true);
    rain_.Fill(viewRain.get(), kRainSeconds, [this] { Rained(); });
  }

  void Rained() {
    isDone = true;
    if (viewCo) viewCo->SetSprite(spCo);
    if (viewRain) viewRain->gameObject()->SetActive(false);
  }

  void Grow() {
    isDone2 = true;
    if (viewTK) viewTK->SetSprite(spTK);
    // Planted: it stays on the grass.
    dragTK->SetActiveDrag(false);
    dragTK->transform().SetPosition(viewCo->transform().position());
    eng::Tweens::Scale(dragTK->gameObject(), kTreeScale, kGrowSeconds);
  }

  template <class T>
  static eng::GameObject* Go(const eng::Ref<T>& c) {
    return c ? c->gameObject() : nullptr;
  }

  bool leaving_ = false;
  levelkit::Reveal rain_;
  eng::Subscription tick_;
};
QV_REGISTER_COMPONENT(Level_244);

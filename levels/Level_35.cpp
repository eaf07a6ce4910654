// Level 35: where are the cows? Tiny, far away by the tree: zoomed in far enough, the zoom stops
// and the cows walk out; the end of their walk answers.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/LevelKit.h"
#include "levels/kit/ZoomWait.h"
#include "toolkit/ZoomObject.h"

class Level_35 : public BaseLevel {
  QV_COMPONENT(Level_35)
 public:
  eng::Ref<eng::GameObject> treeScale;
  float maxScaleTree = 0.9f;
  std::vector<eng::Ref<eng::TweenAnimation>> arrCows;  // the cows' walk
  eng::Ref<eng::GameObject> panelWaiting;              // blocks input while they walk
  eng::Ref<eng::ClipPlayer> arrCows1Anim, arrCows2Anim;
  eng::Ref<ZoomObject> zoomObject;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("treeScale", treeScale);
    f.Field("maxScaleTree", maxScaleTree);
    f.Field("arrCows", arrCows);
    f.Field("panelWaiting", panelWaiting);
    f.Field("arrCows1Anim", arrCows1Anim);
    f.Field("arrCows2Anim", arrCows2Anim);
    f.Field("zoomObject", zoomObject);
    f.Method("CompleteMoveCows", [this] { CompleteMoveCows(); });
  }

  // Each herd's walk may report its end; the level answers once.
  void CompleteMoveCows() {
    if (!walking_ || solved_) return;
    solved_ = true;
    RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (panelWaiting) panelWaiting->SetActive(false);
    levelkit::WaitForZoom(gameObject(), zoomObject.get(), levelkit::ZoomGoal::AtLeast, maxScaleTree,
                          [this] { MoveCows(); });
  }

 private:
  void MoveCows() {
    walking_ = true;
    if (panelWaiting) panelWaiting->SetActive(true);
    for (auto& walk : arrCows)
      if (walk) walk->Play();
    for (auto* herd : {arrCows1Anim.get(), arrCows2Anim.get()})
      if (herd) herd->SetAnimation(0, "animation", true);
  }

  bool walking_ = false, solved_ = false;
};
QV_REGISTER_COMPONENT(Level_35);

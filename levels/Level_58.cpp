// Level 58: the cows want to cross, and the question lies across their road. Pushing the question
// down clears the way: the herd walks over, and its arrival is the right answer.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "levels/kit/PerFrame.h"
#include "toolkit/DragUI.h"

class Level_58 : public BaseLevel {
  QV_COMPONENT(Level_58)
 public:
  std::vector<eng::Ref<eng::TweenAnimation>> arrCows;  // the walk over the road
  eng::Ref<eng::GameObject> panelWaiting;              // blocks input while the cows walk
  // The herds' waddle, looping while they walk.
  eng::Ref<eng::TweenAnimation> arrCows1Anim, arrCows2Anim, arrCows3Anim;

  static constexpr float kPushedY = 100;  // the question counts as pushed at or below this
  static constexpr float kRestY = -124;   // where it settles
  static constexpr float kSettleSeconds = 1;
  static constexpr float kQuestionX = 90, kQuestionWidth = 460;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("arrCows", arrCows);
    f.Field("panelWaiting", panelWaiting);
    f.Field("arrCows1Anim", arrCows1Anim);
    f.Field("arrCows2Anim", arrCows2Anim);
    f.Field("arrCows3Anim", arrCows3Anim);
    f.Method("CompleteMoveCows", [this] { CompleteMoveCows(); });
  }

  void CompleteMoveCows() {
    if (!walking_) return;
    walking_ = false;
    RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (panelWaiting) panelWaiting->SetActive(false);
    eng::Text* q = txtQuestion.get();
    if (!q) return;
    // The question is part of the scene here: it lies on the road, right of the herd, above the
    // road's picture, and takes the finger.
    auto& qt = q->transform();
    qt.SetLocalPosition(eng::Vec2{kQuestionX, qt.localPosition().y});
    qt.SetSizeDelta({kQuestionWidth, qt.sizeDelta().y});
    if (eng::Transform* header = qt.parent()) header->SetAsLastSibling();
    if (panelWaiting) panelWaiting->transform().SetAsLastSibling();
    q->raycastTarget = true;
    if (!q->gameObject()->GetComponent<DragUI>()) q->gameObject()->AddComponent<DragUI>();
    wait_ = levelkit::EachFrame(gameObject(), [this] { WaitForPush(); });
  }

 private:
  void WaitForPush() {
    eng::Text* q = txtQuestion.get();
    if (!q || q->transform().localPosition().y > kPushedY) return;
    wait_.Dispose();
    if (DragUI* drag = q->gameObject()->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    if (panelWaiting) panelWaiting->SetActive(true);
    eng::Tweens::LocalMoveY(q->gameObject(), kRestY, kSettleSeconds).OnComplete([this] {
      walking_ = true;
      for (auto& cow : arrCows)
        if (cow) cow->Play();
      for (auto* anim : {&arrCows1Anim, &arrCows2Anim, &arrCows3Anim})
        if (*anim) (*anim)->Play();
    });
  }

  eng::Subscription wait_;
  bool walking_ = false;
};
QV_REGISTER_COMPONENT(Level_58);

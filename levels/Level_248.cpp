// Level 248: water the thirsty sprout. There is no can: the question itself is full of water,
// and dragged over the pot it tips and pours.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_248 : public BaseLevel {
  QV_COMPONENT(Level_248)
 public:
  eng::Ref<eng::GameObject> posCheckText, water;
  eng::Ref<eng::Image> chauObj;  // the pot
  std::string sprtChauDone;
  eng::Ref<DragUI> TxtDrag;  // made on the question at start: the header is shared by all levels
  bool isEnd = false;
  static constexpr float kNear = 0.5f;
  static constexpr float kMoveSeconds = 0.3f, kTipSeconds = 0.5f, kPourAfter = 0.3f;
  static constexpr float kTipAngle = -52, kPourAngle = 40;
  static constexpr float kQuestionWidth = 440;  // narrow enough to read as a jug when tipped

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, posCheckText, water, chauObj, sprtChauDone);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    eng::Text* q = txtQuestion.get();
    if (!q || !posCheckText) return;
    auto& qt = q->transform();
    qt.SetSizeDelta({kQuestionWidth, qt.sizeDelta().y});
    q->raycastTarget = true;
    if (eng::Transform* header = qt.parent()) header->SetAsLastSibling();
    TxtDrag = q->gameObject()->GetComponent<DragUI>();
    if (!TxtDrag) TxtDrag = q->gameObject()->AddComponent<DragUI>();
    watch_ = levelkit::NearWatch::Start(gameObject(), q->gameObject(), posCheckText.get(),
                                        {.distance = kNear, .stopDrag = true}, [this] { Pour(); });
  }

 private:
  void Pour() {
    isEnd = true;
    eng::GameObject* q = txtQuestion->gameObject();
    eng::Tweens::Move(q, posCheckText->transform().position(), kMoveSeconds).OnComplete([this, q] {
      eng::Tweens::Rotate(q, kTipAngle, kTipSeconds);
      eng::Timer::Once(gameObject(), kPourAfter, [this] {
        if (!water) return Done();
        water->SetActive(true);
        eng::Tweens::Rotate(water.get(), kPourAngle, kTipSeconds).OnComplete([this] { Done(); });
      });
    });
  }

  void Done() {
    if (chauObj) chauObj->SetSprite(sprtChauDone);
    RightAnswer();
  }

  levelkit::NearWatch watch_;
};
QV_REGISTER_COMPONENT(Level_248);

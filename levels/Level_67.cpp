// Level 67: a hot day, and the boy is dressed for winter. The fan, the bucket and the ice cream
// are wrong; taking his six winter things off (dragged off him) cools him down.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/DropZone.h"
#include "levels/kit/Pool.h"
#include "levels/kit/SpringBack.h"
#include "toolkit/DragUI.h"

class Level_67 : public BaseLevel {
  QV_COMPONENT(Level_67)
 public:
  eng::Ref<eng::Button> theFan, theWaterbucket, theIceCream;
  eng::Ref<eng::Image> theBoy_Happy;
  eng::Ref<eng::Image> tickV;  // the tick shown on a removed item (copied)
  eng::Ref<eng::GameObject> transformBoy;
  int countItems = 0;
  eng::Vec3 positionRight;  // where the item being dragged was when its drag began

  static constexpr int kItems = 6;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kBackSeconds = 0.3f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theFan, theWaterbucket, theIceCream, theBoy_Happy, tickV, transformBoy);
    f.Method<eng::GameObject*>("BeginDrag", [this](eng::GameObject* t) { BeginDrag(t); });
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* t) { EndDrag(t, false); });
    f.Method<eng::GameObject*>("EndDragShoe", [this](eng::GameObject* t) { EndDrag(t, true); });
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void BeginDrag(eng::GameObject* tran) {
    if (tran) positionRight = tran->transform().position();
  }

  // Off the boy's picture the item is taken off; dropped on him it goes back where it was.
  void EndDrag(eng::GameObject* tran, bool shoes) {
    if (!tran || rightAnswered()) return;
    if (boyZone_.Holds(tran)) {
      eng::Tweens::Move(tran, positionRight, kBackSeconds);
      return;
    }
    if (auto* trigger = tran->GetComponent<eng::EventTrigger>()) trigger->SetEnabled(false);
    if (auto* drag = tran->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    ++countItems;
    ShowTick(tran);
    std::vector<eng::Image*> faded;
    if (shoes) {
      for (eng::GameObject* child : tran->children())
        if (auto* img = child->GetComponent<eng::Image>(); img && faded.size() < 2)
          faded.push_back(img);
    } else if (auto* img = tran->GetComponent<eng::Image>()) {
      faded.push_back(img);
    }
    for (eng::Image* img : faded) {
      eng::Ref<eng::Image> ref(img);
      eng::Tweens::Fade(
          img->gameObject(), [ref] { return ref ? ref->color.a : 0.0f; },
          [ref](float a) {
            if (ref) ref->SetAlpha(a);
          },
          0, kFadeSeconds)
          .SetUpdate(true);
    }
    CheckAnswer();
  }

  void CheckAnswer() {
    if (countItems < kItems || rightAnswered()) return;
    if (theBoy_Happy) theBoy_Happy->gameObject()->SetActive(true);
    if (transformBoy) transformBoy->SetActive(false);
    RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto* b : {&theFan, &theWaterbucket, &theIceCream})
      levelkit::OnClick(b->get(), [this] { WrongAnswer(); });
    if (auto* spring = gameObject()->GetComponent<levelkit::SpringBack>())
      spring->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
    if (theBoy_Happy) theBoy_Happy->gameObject()->SetActive(false);
    boyZone_ = levelkit::DropZone::Of(transformBoy.get());
    if (tickV) {
      tickV->gameObject()->SetActive(false);
      ticks_ = levelkit::Pool(tickV->gameObject(), gameObject());
    }
  }

 private:
  // A tick on the item while it fades; it goes with the fade.
  void ShowTick(eng::GameObject* item) {
    eng::GameObject* tick = ticks_.Get();
    if (!tick) return;
    tick->transform().SetParent(&item->transform(), false);
    tick->transform().SetLocalPosition(eng::Vec3{});
    eng::Timer::Once(
        gameObject(), kFadeSeconds,
        [this, t = eng::Ref<eng::GameObject>(tick)] {
          if (t) ticks_.Release(t.get());
        },
        true);
  }

  levelkit::DropZone boyZone_;
  levelkit::Pool ticks_;
};
QV_REGISTER_COMPONENT(Level_67);

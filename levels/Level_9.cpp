// Level 9: wake the owl up. Owls wake at night, so the sun has to go: once it is dragged a quarter
// past an edge of the play area, night falls, the owl opens its eyes and the sun sets.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/Nudge.h"
#include "toolkit/DragUI.h"

class Level_9 : public BaseLevel {
  QV_COMPONENT(Level_9)
 public:
  eng::Ref<eng::Button> theSun;           // dragged, not tapped
  eng::Ref<eng::GameObject> tranformSun;  // taken from theSun at start
  eng::Ref<eng::Image> theOwl;
  std::string theOwlSleep, theOwlNotSleep;
  eng::Ref<eng::Image> themeDark;
  bool isEnd = false;
  eng::Ref<DragUI> dragOwl;  // the sun's drag behaviour
  // What shows only while the owl sleeps (its shut eyes, the snore): one emoji is both owls.
  std::vector<eng::Ref<eng::GameObject>> sleepMarks;

  static constexpr float kSetDelay = 0.5f;
  static constexpr float kSetSeconds = 0.5f;
  static constexpr float kWakeSeconds = 0.4f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theSun", theSun);
    f.Field("theOwl", theOwl);
    f.Field("theOwlSleep", theOwlSleep);
    f.Field("theOwlNotSleep", theOwlNotSleep);
    f.Field("themeDark", themeDark);
    f.Field("dragOwl", dragOwl);
    f.Field("sleepMarks", sleepMarks);
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void CheckAnswer() {
    if (isEnd || !tranformSun) return;
    auto bounds = levelkit::ReadPlayBounds();
    if (!bounds) return;
    auto [p, size] = levelkit::BoxOf(tranformSun.get());
    const float w = size.x, h = size.y;
    if (!(p.x - w * 0.25f < bounds->left || p.y - h * 0.25f < bounds->bottom ||
          p.x + w * 0.25f > bounds->right || p.y + h * 0.25f > bounds->top)) {
      // A drop short of the edge: the owl sleeps on, and stirs to say so.
      if (dragOwl && !dragOwl->isDraging && theOwl) levelkit::Nudge(theOwl->gameObject());
      return;
    }
    if (theOwl) {
      theOwl->SetSprite(theOwlNotSleep);
      eng::Tweens::PunchScale(theOwl->gameObject(), {0.25f, 0.25f, 0}, kWakeSeconds);
    }
    ShowSleep(false);
    if (themeDark) themeDark->gameObject()->SetActive(true);
    isEnd = true;
    if (dragOwl) dragOwl->SetActiveDrag(false);
    eng::GameObject* sun = tranformSun.get();
    eng::Tweens::KillTweensOf(sun);
    eng::Tweens::LocalMoveY(sun, bounds->bottom, kSetSeconds)
        .SetDelay(kSetDelay)
        .OnComplete([this] { RightAnswer(); });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    tranformSun.Reset(theSun ? theSun->gameObject() : nullptr);
    if (theOwl) theOwl->SetSprite(theOwlSleep);
    ShowSleep(true);
    if (themeDark) themeDark->gameObject()->SetActive(false);
    isEnd = false;
  }

 private:
  void ShowSleep(bool asleep) {
    for (auto& mark : sleepMarks)
      if (mark) mark->SetActive(asleep);
  }
};
QV_REGISTER_COMPONENT(Level_9);

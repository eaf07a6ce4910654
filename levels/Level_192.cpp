// Level 192: the mouse is too big for the hole. Pinched small first, it slips through to the
// cheese; pushed into the wall at full size, it bumps and the level starts again.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/DelayedReset.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/ZoomWait.h"
#include "toolkit/DragUI.h"
#include "toolkit/ZoomObject.h"

class Level_192 : public BaseLevel {
  QV_COMPONENT(Level_192)
 public:
  eng::Ref<eng::GameObject> mouseScale;  // pinched
  // Small enough for the hole; the template sets it below the mouse's start scale (a default at
  // the start scale would count the mouse as small at once).
  float minMouse = 0.6f;
  eng::Ref<ZoomObject> zoomObject;
  eng::Ref<eng::GameObject> tfCheckDone, tfCheckWrong;  // through the hole / into the wall
  eng::Ref<DragUI> dragMouse;
  bool isDone = false;  // the mouse is small enough
  bool isEnd = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, mouseScale, minMouse, zoomObject, tfCheckDone, tfCheckWrong, dragMouse);
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    reset_.After(this, levelkit::kResetDelay);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::WaitForZoom(gameObject(), zoomObject.get(), levelkit::ZoomGoal::AtMost, minMouse,
                          [this] { isDone = true; });
    levelkit::EachFrame(gameObject(), [this] { Check(); });
  }

 private:
  void Check() {
    if (isEnd || !mouseScale) return;
    const float x = mouseScale->transform().position().x;
    if (isDone && tfCheckDone && x >= tfCheckDone->transform().position().x) {
      End();
      RightAnswer();
    } else if (!isDone && tfCheckWrong && x >= tfCheckWrong->transform().position().x) {
      End();
      WrongAnswer();
    }
  }

  void End() {
    isEnd = true;
    if (dragMouse) dragMouse->SetActiveDrag(false);
  }

  levelkit::DelayedReset reset_;
};
QV_REGISTER_COMPONENT(Level_192);

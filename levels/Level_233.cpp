// Level 233: the phone is flat. Tapping it does nothing good; the plug goes into the socket.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_233 : public BaseLevel {
  QV_COMPONENT(Level_233)
 public:
  eng::Ref<DragUI> dragUI1;  // the plug
  eng::Ref<eng::GameObject> tfCheckLock;
  eng::Ref<eng::GameObject> charged;  // the full battery, shown once plugged in
  bool isDone1 = false;
  static constexpr float kNear = 0.2f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, tfCheckLock, charged);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (!dragUI1 || !tfCheckLock) return;
    watch_ =
        levelkit::NearWatch::Start(gameObject(), dragUI1->gameObject(), tfCheckLock.get(),
                                   {.distance = kNear, .stopDrag = true, .snap = true}, [this] {
                                     isDone1 = true;
                                     if (charged) charged->SetActive(true);
                                     RightAnswer();
                                   });
  }

 private:
  levelkit::NearWatch watch_;
};
QV_REGISTER_COMPONENT(Level_233);

// Level 203: give the snowman his nose. Only the carrot stays on his face; any other thing
// dragged about is wrong and springs back.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/SpringBack.h"
#include "toolkit/DragUI.h"

class Level_203 : public BaseLevel {
  QV_COMPONENT(Level_203)
 public:
  eng::Ref<eng::GameObject> tfPlayer, tfCheckDone;
  eng::Ref<DragUI> dragPlayer;
  bool isDone = false;
  eng::Vec3 localPositionWrong;  // where the decoy's drag began

  static constexpr float kNoseDistance = 0.75f;  // world units, carrot to the face

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tfPlayer, tfCheckDone, dragPlayer);
    f.Method<eng::GameObject*>("BeginDragWrong", [this](eng::GameObject* t) { BeginDragWrong(t); });
    f.Method<eng::GameObject*>("EndDragWrong", [this](eng::GameObject* t) { EndDragWrong(t); });
  }

  void BeginDragWrong(eng::GameObject* tran) {
    if (!tran) return;
    localPositionWrong = tran->transform().localPosition();
    if (spring_) spring_->BeginDrag(tran);
  }
  // A decoy that was moved is wrong and goes back; one only tapped is nothing.
  void EndDragWrong(eng::GameObject* tran) {
    if (tran && spring_) spring_->EndDrag(tran);
  }

  void WrongAnswer() override {
    if (!isDone) BaseLevel::WrongAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    spring_ = gameObject()->GetComponent<levelkit::SpringBack>();
    if (spring_) spring_->onSpringBack = [this](eng::GameObject*) { WrongAnswer(); };
    watch_ = levelkit::NearWatch::Start(gameObject(), tfPlayer.get(), tfCheckDone.get(),
                                        {.distance = kNoseDistance, .stopDrag = true, .snap = true},
                                        [this] {
                                          isDone = true;
                                          RightAnswer();
                                        });
  }

 private:
  levelkit::SpringBack* spring_ = nullptr;
  levelkit::NearWatch watch_;
};
QV_REGISTER_COMPONENT(Level_203);

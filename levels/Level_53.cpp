// Level 53: the line must touch neither dot. Dropped far enough from both it is right; anywhere
// else it is wrong and goes back.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/NearTarget.h"

class Level_53 : public BaseLevel {
  QV_COMPONENT(Level_53)
 public:
  eng::Ref<eng::GameObject> theLine, theGCheck, theGCheck_2;
  eng::Vec3 posStartLine;

  static constexpr float kClear = 0.65f;  // world units from each dot

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theLine", theLine);
    f.Field("theGCheck", theGCheck);
    f.Field("theGCheck_2", theGCheck_2);
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* t) { EndDrag(t); });
  }

  void EndDrag(eng::GameObject* tran) {
    if (!tran || !theGCheck || !theGCheck_2 || rightAnswered()) return;
    if (levelkit::WorldDistance2D(tran, theGCheck.get()) >= kClear &&
        levelkit::WorldDistance2D(tran, theGCheck_2.get()) >= kClear)
      RightAnswer();
    else
      WrongAnswer();
  }

  void WrongAnswer() override {
    if (theLine) theLine->transform().SetPosition(posStartLine);
    BaseLevel::WrongAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (theLine) posStartLine = theLine->transform().position();
  }
};
QV_REGISTER_COMPONENT(Level_53);

// Level 85: which bat is real? Real bats hang upside down: turned over, the phone shows the real
// one in place of the first toy bat.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "toolkit/DeviceGestures.h"

class Level_85 : public BaseLevel {
  QV_COMPONENT(Level_85)
 public:
  bool isEnd = false;  // the phone has been turned over
  eng::Vec3 dir;
  std::vector<eng::Ref<eng::GameObject>> batsFake;  // element 0 makes way for the real bat
  eng::Ref<eng::GameObject> batReal;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, batsFake, batReal);
    f.Method("ChoiceWrong", [this] { WrongAnswer(); });
    f.Method("ChoiceBatReal", [this] { RightAnswer(); });
  }

 protected:
  void Update() override {
    if (isEnd) return;
    if (!DeviceGestures::IsUpsideDown(DeviceGestures::TiltTest(dir))) return;
    isEnd = true;
    if (batReal) batReal->SetActive(true);
    if (!batsFake.empty() && batsFake[0]) batsFake[0]->SetActive(false);
  }
};
QV_REGISTER_COMPONENT(Level_85);

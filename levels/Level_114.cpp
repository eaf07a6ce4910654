// Level 114: a hungry lion stalks a man. Of the two clouds only the storm cloud can help: over the
// lion it strikes thunder and the lion runs off. Letting go of a cloud anywhere else is wrong and
// puts everyone back.
#include <string>

#include "core/BaseLevel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/DropZone.h"
#include "toolkit/DragUI.h"

class Level_114 : public BaseLevel {
  QV_COMPONENT(Level_114)
 public:
  eng::Ref<eng::GameObject> thunder;  // under the storm cloud; grows in when it strikes
  eng::Ref<DragUI> cloud, cloud1;     // the storm cloud and the white one
  eng::Ref<eng::Image> lion, human;
  std::string spLionRun;
  eng::Ref<eng::GameObject> finish;  // the "Finish" area over the lion
  eng::Vec3 posCloudStart, posCloudStart1, posHumanStart, posLionStart;
  bool isComplete = false;

  static constexpr float kStrikeScale = 1.1f, kStrikeSeconds = 0.1f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, thunder, cloud, cloud1, lion, human, spLionRun, finish);
    f.Method("ReleaseStorm", [this] { ReleaseStorm(); });
  }

  // The storm cloud reached the lion.
  void CheckComplete() {
    if (isComplete || !cloud || !thunder || !lion) return;
    isComplete = true;
    cloud->SetActiveDrag(false);
    eng::Tweens::Scale(thunder.get(), kStrikeScale, kStrikeSeconds).OnComplete([this] {
      lion->SetSprite(spLionRun);
      lion->SetNativeSize();
      RightAnswer();
    });
  }

  // Dropped with its middle over the lion the cloud has already touched the area (or touches it
  // on this step): only a drop elsewhere is wrong.
  void ReleaseStorm() {
    if (cloud && !levelkit::DropZone::Of(finish.get()).Holds(cloud->gameObject())) WrongAnswer();
  }

  void WrongAnswer() override {
    if (isComplete) return;
    BaseLevel::WrongAnswer();
    PutBack(cloud.get(), posCloudStart);
    PutBack(cloud1.get(), posCloudStart1);
    PutBack(human.get(), posHumanStart);
    PutBack(lion.get(), posLionStart);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    posCloudStart = WorldOf(cloud.get());
    posCloudStart1 = WorldOf(cloud1.get());
    posHumanStart = WorldOf(human.get());
    posLionStart = WorldOf(lion.get());
  }

 private:
  static eng::Vec3 WorldOf(const eng::Component* c) {
    return c ? c->transform().position() : eng::Vec3{};
  }
  static void PutBack(eng::Component* c, eng::Vec3 at) {
    if (c) c->transform().SetPosition(at);
  }
};
QV_REGISTER_COMPONENT(Level_114);

// On the storm cloud: entering the "Finish" area tells the level.
class Level_114_Cloud : public eng::Component, public eng::IPhysicsHandler2D {
  QV_COMPONENT(Level_114_Cloud)
 public:
  eng::Ref<Level_114> levelCurrent;

  void Describe(eng::Fields& f) override { f.Field("levelCurrent", levelCurrent); }
  void OnTriggerEnter2D(eng::Collider2D* other) override {
    if (other && other->CompareTag("Finish") && levelCurrent) levelCurrent->CheckComplete();
  }
};
QV_REGISTER_COMPONENT(Level_114_Cloud);

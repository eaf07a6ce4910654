// Level 131: the canoe is too big to pass between the rocks. Pinched small, it fits; then
// tilting the phone to the right sails it out to the island.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/ZoomWait.h"
#include "toolkit/DeviceGestures.h"
#include "toolkit/ZoomObject.h"

class Level_131 : public BaseLevel {
  QV_COMPONENT(Level_131)
 public:
  eng::Ref<eng::GameObject> canoScale;
  float minCanoScale = 0.3f;
  eng::Ref<ZoomObject> zoomObject;
  eng::Vec3 dir;
  bool isEnd = false;
  eng::Ref<eng::GameObject> posEnd;

  static constexpr float kTiltRight = 0.5f;  // accelerometer x, in g
  static constexpr float kSailSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, canoScale, minCanoScale, zoomObject, posEnd);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    isEnd = false;
    levelkit::WaitForZoom(gameObject(), zoomObject.get(), levelkit::ZoomGoal::AtMost, minCanoScale,
                          [this] { small_ = true; });
  }

  void Update() override {
    if (!small_ || isEnd || !canoScale || !posEnd) return;
    dir = DeviceGestures::ReadAcceleration();
    if (dir.x < kTiltRight) return;
    isEnd = true;
    eng::Tweens::Move(canoScale.get(), posEnd->transform().position(), kSailSeconds)
        .OnComplete([this] { RightAnswer(); });
  }

 private:
  bool small_ = false;  // zooming has stopped at the small size
};
QV_REGISTER_COMPONENT(Level_131);

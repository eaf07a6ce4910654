// Level 141: warm the freezing camper. The little flame is too small for a campfire; pinched to
// full size and put on the logs, it glides into place.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/GrowAndPlace.h"
#include "toolkit/ZoomObject.h"

class Level_141 : public BaseLevel {
  QV_COMPONENT(Level_141)
 public:
  eng::Ref<eng::GameObject> FireScale;
  float maxCanoScale = 1;
  eng::Ref<ZoomObject> zoomObject;
  eng::Ref<eng::GameObject> center;
  bool isDone = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, FireScale, maxCanoScale, zoomObject, center);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    place_.Start(
        gameObject(), zoomObject.get(), center.get(), {.scale = maxCanoScale},
        [this] { isDone = true; }, [this] { RightAnswer(); });
  }

 private:
  levelkit::GrowAndPlace place_;
};
QV_REGISTER_COMPONENT(Level_141);

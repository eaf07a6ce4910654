// Level 140: make the flowers bloom. The little sun does nothing; pinched big and brought to the
// rain cloud, sun and rain together make the flowers open.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/GrowAndPlace.h"
#include "toolkit/ZoomObject.h"

class Level_140 : public BaseLevel {
  QV_COMPONENT(Level_140)
 public:
  eng::Ref<eng::GameObject> sunScale;
  float maxCanoScale = 1;
  eng::Ref<ZoomObject> zoomObject;
  eng::Ref<eng::GameObject> rain;
  eng::Ref<eng::Image> flower1, flower2;
  std::string spFlower1, spFlower2;
  bool isDone = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, sunScale, maxCanoScale, zoomObject, rain, flower1, flower2, spFlower1, spFlower2);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    place_.Start(
        gameObject(), zoomObject.get(), rain.get(), {.scale = maxCanoScale},
        [this] { isDone = true; },
        [this] {
          if (flower1) flower1->SetSprite(spFlower1);
          if (flower2) flower2->SetSprite(spFlower2);
          RightAnswer();
        });
  }

 private:
  levelkit::GrowAndPlace place_;
};
QV_REGISTER_COMPONENT(Level_140);

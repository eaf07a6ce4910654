// Level 161: tidy up: all five toys go into the box, the last one hiding under the rug.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/CurveField.h"
#include "levels/kit/DropZone.h"

// Packs things into a box by drag and drop. Start takes the box's zone, and EndDrag does the rest:
// it counts and hides an item dropped inside, pulses the box, and on reaching kItems changes
// imgDone and answers.
class Level_161 : public BaseLevel {
  QV_COMPONENT(Level_161)
 public:
  eng::Ref<eng::GameObject> theBox;
  std::vector<levelkit::CurveKey> curve;  // the box's pulse, back to its size at the end
  int countItems = 0;
  eng::GameObject* currentTransform = nullptr;
  float maxX = 0, minX = 0, maxY = 0, minY = 0;
  eng::Ref<eng::Image> imgDone;
  std::string spDone;

  static constexpr int kItems = 5;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theBox, imgDone, spDone);
    f.Records("curve", curve);
    f.Method<eng::GameObject*>("BeginDrag", [this](eng::GameObject* g) { currentTransform = g; });
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* g) { EndDrag(g); });
  }

  void EndDrag(eng::GameObject* item) {
    // An inactive item is refused, so a second EndDrag for something already packed cannot count
    // it twice. A drop outside the zone leaves the item where it was let go.
    if (!item || !item->activeSelf() || !zone_.Holds(item)) return;
    ++countItems;
    item->SetActive(false);
    if (theBox)
      eng::Tweens::Scale(theBox.get(), 1.3f, 0.5f)
          .SetEase(levelkit::ToCurve(curve, "Level_161.curve"));
    // The first four drops only pulse the box; the fifth takes countItems from 4 to 5 and answers.
    if (countItems >= kItems) {
      if (imgDone) imgDone->SetSprite(spDone);
      RightAnswer();
    }
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    countItems = 0;
    zone_ = levelkit::DropZone::Of(theBox.get());
    // Copies only; EndDrag asks zone_ itself.
    maxX = zone_.maxX, minX = zone_.minX, maxY = zone_.maxY, minY = zone_.minY;
  }

 private:
  levelkit::DropZone zone_;
};
QV_REGISTER_COMPONENT(Level_161);

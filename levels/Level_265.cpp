// Level 265: the duckling must cross the pond, but the frog sleeps on the stepping stone. Three
// taps wake it; then the duckling can cross to the far bank.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_265 : public BaseLevel {
  QV_COMPONENT(Level_265)
 public:
  eng::Ref<DragUI> dragUI1;  // the duckling
  eng::Ref<eng::Image> imgEch, imgPlayer,
      imgOnclick;  // the frog's mood, the duckling, the tap area
  std::string spEch1, spEch2, spPlayer;
  eng::Ref<eng::GameObject> tfEnd;
  bool isDone = false, isDone1 = false;
  int count = 0;
  static constexpr int kTapsToWake = 3;
  static constexpr float kNear = 0.25f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, imgEch, imgPlayer, imgOnclick, spEch1, spEch2, spPlayer, tfEnd);
    f.Method("OnEch", [this] { OnEch(); });
  }

  void OnEch() {
    if (isDone1 || ++count < kTapsToWake) return;
    isDone1 = true;
    if (imgEch) imgEch->SetSprite(spEch1);
    if (imgOnclick) imgOnclick->raycastTarget = false;
    if (!dragUI1) return;
    dragUI1->SetActiveDragNew(true);
    cross_ =
        levelkit::NearWatch::Start(gameObject(), dragUI1->gameObject(), tfEnd.get(),
                                   {.distance = kNear, .stopDrag = true, .snap = true}, [this] {
                                     isDone = true;
                                     if (imgPlayer) imgPlayer->SetSprite(spPlayer);
                                     if (imgEch) imgEch->SetSprite(spEch2);
                                     RightAnswer();
                                   });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (dragUI1) dragUI1->SetActiveDragNew(false);
  }

 private:
  levelkit::NearWatch cross_;
};
QV_REGISTER_COMPONENT(Level_265);

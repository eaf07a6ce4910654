// Level 15: time for dinner. Tapping anything is wrong; the pasta dropped strictly inside the
// plate settles on it and is right.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "toolkit/DragUI.h"

class Level_15 : public BaseLevel {
  QV_COMPONENT(Level_15)
 public:
  eng::Ref<eng::Button> Pasta, Plate, Clock, Brush;
  eng::Ref<eng::GameObject> thePasta, thePlate;  // taken from Pasta and Plate at start

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("Pasta", Pasta);
    f.Field("Plate", Plate);
    f.Field("Clock", Clock);
    f.Field("Brush", Brush);
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void CheckAnswer() {
    if (served_ || !thePasta || !thePlate) return;
    auto plate = levelkit::BoxOf(thePlate.get());
    const eng::Vec2 p = thePasta->transform().localPosition().xy();
    const float halfW = plate.size.x * 0.5f, halfH = plate.size.y * 0.5f;
    if (p.x < plate.pos.x + halfW && p.x > plate.pos.x - halfW && p.y > plate.pos.y - halfH &&
        p.y < plate.pos.y + halfH) {
      thePasta->transform().SetLocalPosition(plate.pos);
      // Served once: the pasta stays on the plate and later drags neither move nor answer.
      served_ = true;
      if (auto* drag = thePasta->GetComponent<DragUI>()) drag->SetActiveDrag(false);
      RightAnswer();
    }
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto* item : {&Pasta, &Plate, &Clock, &Brush})
      levelkit::OnClick(item->get(), [this] { WrongAnswer(); });
    thePasta.Reset(Pasta ? Pasta->gameObject() : nullptr);
    thePlate.Reset(Plate ? Plate->gameObject() : nullptr);
  }

 private:
  bool served_ = false;
};
QV_REGISTER_COMPONENT(Level_15);

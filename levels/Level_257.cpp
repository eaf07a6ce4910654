// Level 257: bedtime, but the boy will not leave the TV. Switched off, he yawns and can be
// carried to bed.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

// Locks the boy's drag in Start and unlocks it in OnTV, which Describe exposes by name. OnTV also
// swaps the pictures and starts the watch whose callback gives the right answer.
class Level_257 : public BaseLevel {
  QV_COMPONENT(Level_257)
 public:
  eng::Ref<eng::GameObject> posEnd;
  eng::Ref<DragUI> dragUI1;  // the boy
  bool isDone = false;
  eng::Ref<eng::Image> imgTV, imgPlayer;
  std::string spTV, spPlayer;
  static constexpr float kNear = 0.25f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, posEnd, dragUI1, imgTV, imgPlayer, spTV, spPlayer);
    f.Method("OnTV", [this] { OnTV(); });
  }

  void OnTV() {
    // A repeat tap would start another watch and unlock a boy already put to bed. Without a boy,
    // the tap changes nothing, not even the TV picture.
    if (tvOff_ || !dragUI1) return;
    tvOff_ = true;
    dragUI1->SetActiveDragNew(true);
    if (imgTV) imgTV->SetSprite(spTV);
    if (imgPlayer) imgPlayer->SetSprite(spPlayer);
    // Started only now, so nearness to the bed cannot win while the TV is on.
    bed_ = levelkit::NearWatch::Start(gameObject(), dragUI1->gameObject(), posEnd.get(),
                                      {.distance = kNear, .stopDrag = true, .snap = true}, [this] {
                                        isDone = true;
                                        RightAnswer();
                                      });
  }

 protected:
  void Start() override {
    if (dragUI1) dragUI1->SetActiveDragNew(false);  // glued to the screen
    BaseLevel::Start();
  }

 private:
  bool tvOff_ = false;
  levelkit::NearWatch bed_;
};
QV_REGISTER_COMPONENT(Level_257);

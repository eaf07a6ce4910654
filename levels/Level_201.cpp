// Level 201: help the egg hatch. Only the hen can keep it warm: the egg brought under her
// hatches into a chick.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_201 : public BaseLevel {
  QV_COMPONENT(Level_201)
 public:
  eng::Ref<eng::GameObject> tfPlayer, tfCheckDone;
  eng::Ref<eng::Image> viewPlayer;
  std::string spPlayerDone;
  eng::Ref<DragUI> dragPlayer;
  bool isDone = false;

  static constexpr float kHatchDistance = 0.25f;  // world units, egg to the nest

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tfPlayer, tfCheckDone, viewPlayer, spPlayerDone, dragPlayer);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    watch_ = levelkit::NearWatch::Start(gameObject(), tfPlayer.get(), tfCheckDone.get(),
                                        {.distance = kHatchDistance, .stopDrag = true},
                                        [this] { Hatch(); });
  }

 private:
  void Hatch() {
    if (isDone) return;
    isDone = true;
    if (viewPlayer) viewPlayer->SetSprite(spPlayerDone);
    RightAnswer();
  }

  levelkit::NearWatch watch_;
};
QV_REGISTER_COMPONENT(Level_201);

// Level 147: help O win at noughts and crosses. The loose O dropped near the one free cell that
// completes its diagonal snaps in and the winning line appears faintly; the tick then draws the
// line in full and wins.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/GraphicTween.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_147 : public BaseLevel {
  QV_COMPONENT(Level_147)
 public:
  eng::Ref<eng::Image> imgX;  // the winning line
  eng::Ref<eng::GameObject> tfO, posODone;
  bool isDone = false;

  static constexpr float kPlaceDistance = 0.5f;  // world units, inclusive
  static constexpr float kSnapSeconds = 0.5f;
  static constexpr float kTintSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, imgX, tfO, posODone);
    f.Method("OnclickDone", [this] { OnclickDone(); });
  }

  void OnclickDone() {
    if (!isDone || tinting_ || !imgX) return;
    tinting_ = true;
    // Opaque white on the 0-1 channels the colours use.
    levelkit::TintGraphic(imgX.get(), {1, 1, 1, 1}, kTintSeconds).OnComplete([this] {
      RightAnswer();
    });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    if (imgX) imgX->gameObject()->SetActive(false);
  }

  void Update() override {
    if (isDone || !tfO || !posODone) return;
    if (!levelkit::WithinWorld(tfO.get(), posODone.get(), kPlaceDistance)) return;
    isDone = true;
    if (imgX) imgX->gameObject()->SetActive(true);
    if (auto* drag = tfO->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    eng::Tweens::Move(tfO.get(), posODone->transform().position(), kSnapSeconds);
  }

 private:
  bool tinting_ = false;
};
QV_REGISTER_COMPONENT(Level_147);

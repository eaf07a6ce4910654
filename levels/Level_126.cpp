// Level 126: a fight is about to start; pick your side. Standing by the small man (where you
// start) loses: the big man wins and the level starts again. Dragged beside the big man, your
// side wins.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/DelayedReset.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_126 : public BaseLevel {
  QV_COMPONENT(Level_126)
 public:
  eng::Ref<eng::Image> smallMan_Img, bigMan_Img;
  std::string smallMan_Idle, smallMan_Fight, bigMan_Idle, bigMan_Fight;
  eng::Ref<eng::GameObject> posYouSmallMan, posYouBigMan, tabTut;
  eng::Ref<DragUI> youTransform;
  bool isClickedFight = false;
  bool isChoiceSmallMan = true;

  static constexpr float kPlaceDistance = 0.5f;  // world units: a release nearer snaps there
  static constexpr float kLoseDelay = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, smallMan_Img, posYouSmallMan, bigMan_Img, posYouBigMan, youTransform, tabTut);
    QV_FIELDS(f, smallMan_Idle, smallMan_Fight, bigMan_Idle, bigMan_Fight);
    f.Method("OnEndDragYou", [this] { OnEndDragYou(); });
    f.Method("OnClickFight", [this] { OnClickFight(); });
  }

  void OnEndDragYou() {
    if (!youTransform || isClickedFight) return;
    eng::GameObject* you = youTransform->gameObject();
    if (Near(you, posYouSmallMan.get())) {
      you->transform().SetPosition(posYouSmallMan->transform().position());
      isChoiceSmallMan = true;
    }
    if (Near(you, posYouBigMan.get())) {
      you->transform().SetPosition(posYouBigMan->transform().position());
      isChoiceSmallMan = false;
    }
  }

  void OnClickFight() {
    if (isClickedFight) return;
    isClickedFight = true;
    if (tabTut) tabTut->SetActive(false);
    if (youTransform) youTransform->SetActiveDrag(false);
    if (isChoiceSmallMan) {
      Show(smallMan_Img.get(), smallMan_Fight);
      eng::Timer::Once(gameObject(), kLoseDelay, [this] {
        Show(bigMan_Img.get(), bigMan_Fight);
        Show(smallMan_Img.get(), smallMan_Idle);
        if (smallMan_Img) smallMan_Img->color = {1, 0, 0, 1};
        WrongAnswer();
        reset_.After(this, levelkit::kShortResetDelay);
      });
      return;
    }
    Show(bigMan_Img.get(), bigMan_Fight);
    Show(smallMan_Img.get(), smallMan_Idle);
    if (smallMan_Img) smallMan_Img->color = {1, 0, 0, 1};
    RightAnswer();
  }

 private:
  static bool Near(const eng::GameObject* you, const eng::GameObject* place) {
    return place && levelkit::WorldDistance2D(you, place) < kPlaceDistance;
  }
  // The pictures are emoji laid out at their size in the template, so no native size here.
  static void Show(eng::Image* img, const std::string& sprite) {
    if (img) img->SetSprite(sprite);
  }

  levelkit::DelayedReset reset_;
};
QV_REGISTER_COMPONENT(Level_126);

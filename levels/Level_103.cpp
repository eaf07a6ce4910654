// Level 103: the cat wants a fight with the mouse. Barehanded the mouse loses; hand it the frying
// pan (or the hammer) first, then press fight, and the cat runs for it.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/DelayedReset.h"
#include "toolkit/DragUI.h"

class Level_103 : public BaseLevel {
  QV_COMPONENT(Level_103)
 public:
  eng::Ref<eng::Image> mouse_Img;
  std::string mouse_Idle, mouse_Fight;
  eng::Ref<eng::GameObject> posHandMouse;
  eng::Ref<eng::Image> handMouse_Idle, handMouse_Fight;  // what the mouse holds, at rest / swung
  eng::Ref<eng::Image> cat_Img;
  std::string cat_Idle, cat_Fight;
  eng::Ref<eng::GameObject> TrickyObj;  // the trick object picked up last
  eng::Ref<eng::GameObject> tabTut;
  eng::Ref<eng::Button> btFight;
  std::vector<eng::Ref<DragUI>> trickyDrag;
  std::vector<eng::Vec3> posStartTrickyDrag;  // world, taken at start
  bool isClickedFight = false;
  bool isMouseTrick = false;

  static constexpr float kHandReach = 0.5f;  // world units from the mouse's hand

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, mouse_Img, mouse_Idle, mouse_Fight, posHandMouse, handMouse_Idle, handMouse_Fight,
              cat_Img, cat_Idle, cat_Fight, tabTut, btFight, trickyDrag);
    f.Method<eng::GameObject*>("ChoiceTricky", [this](eng::GameObject* t) { ChoiceTricky(t); });
    f.Method("OnEndDragYou", [this] { OnEndDragYou(); });
  }

  void ChoiceTricky(eng::GameObject* curr) { TrickyObj = curr; }

  void OnEndDragYou() {
    eng::GameObject* picked = TrickyObj.get();
    if (isClickedFight || isMouseTrick || !picked || !posHandMouse) return;
    const eng::Vec3 a = picked->transform().position(), b = posHandMouse->transform().position();
    if (eng::Vec2{a.x - b.x, a.y - b.y}.Length() < kHandReach) {
      isMouseTrick = true;
      for (auto& d : trickyDrag)
        if (d) d->isCanActive = false;
      // The paw shows whatever it was given.
      if (auto* pic = picked->GetComponent<eng::Image>())
        for (eng::Image* hand : {handMouse_Idle.get(), handMouse_Fight.get()})
          if (hand) hand->SetSprite(pic->sprite);
      picked->SetActive(false);
      if (handMouse_Idle) handMouse_Idle->gameObject()->SetActive(true);
      return;
    }
    for (size_t i = 0; i < trickyDrag.size() && i < posStartTrickyDrag.size(); ++i)
      if (trickyDrag[i]) trickyDrag[i]->transform().SetPosition(posStartTrickyDrag[i]);
  }

  void OnClickFight() {
    if (isClickedFight || !mouse_Img || !cat_Img) return;
    isClickedFight = true;
    if (tabTut) tabTut->SetActive(false);
    isMouseTrick ? Win() : Lose();
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    reset_.After(this, levelkit::kShortResetDelay);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto& d : trickyDrag)
      posStartTrickyDrag.push_back(d ? d->transform().position() : eng::Vec3{});
    if (handMouse_Idle) handMouse_Idle->gameObject()->SetActive(false);
    if (handMouse_Fight) handMouse_Fight->gameObject()->SetActive(false);
    levelkit::OnClick(btFight.get(), [this] { OnClickFight(); });
  }

 private:
  levelkit::DelayedReset reset_;

  eng::GameObject* mouse() const { return mouse_Img->gameObject(); }
  eng::GameObject* cat() const { return cat_Img->gameObject(); }
  float mouseX() const { return mouse_Img->transform().position().x; }

  void SetLook(eng::Image* image, const std::string& sprite) {
    image->SetSprite(sprite);
    image->SetNativeSize();
  }

  // Wind up, swing, and the cat flees to the far left.
  void Win() {
    eng::Tweens::MoveX(mouse(), mouseX() + 0.2f, 0.2f).OnComplete([this] {
      if (handMouse_Idle) handMouse_Idle->gameObject()->SetActive(false);
      if (handMouse_Fight) handMouse_Fight->gameObject()->SetActive(true);
      SetLook(mouse_Img.get(), mouse_Fight);
      eng::Tweens::MoveX(mouse(), mouseX() - 0.15f, 0.09f).OnComplete([this] {
        eng::Tweens::MoveX(cat(), mouseX() - 10, 3);
        RightAnswer();
      });
    });
  }

  // A bare-pawed swing: the cat fights back and the mouse flees to the far right.
  void Lose() {
    eng::Tweens::MoveX(mouse(), mouseX() + 0.1f, 0.5f).OnComplete([this] {
      SetLook(mouse_Img.get(), mouse_Fight);
      eng::Tweens::MoveX(mouse(), mouseX() - 0.5f, 0.5f).OnComplete([this] {
        eng::Timer::Once(gameObject(), 0.15f, [this] {
          SetLook(cat_Img.get(), cat_Fight);
          SetLook(mouse_Img.get(), mouse_Idle);
          eng::Tweens::MoveX(mouse(), mouseX() + 10, 3);
          WrongAnswer();
        });
      });
    });
  }
};
QV_REGISTER_COMPONENT(Level_103);

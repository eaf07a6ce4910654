// Level 210: play the video. The play button on the TV is only a picture: the hand has to take
// the mouse, and the cursor follows the hand across the screen, up to the button.
#include <algorithm>
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_210 : public BaseLevel {
  QV_COMPONENT(Level_210)
 public:
  eng::Ref<DragUI> mouse;
  eng::Ref<eng::GameObject> mousePoint, playObj, pointHandRight;
  eng::Ref<DragUI> handDrag;
  bool isControlMouse = false;
  eng::Ref<eng::GameObject> posLimitLeftTopTV, posLimitRightBotTV;
  eng::Ref<eng::Image> tiviImg;
  std::string onTiviSpr;
  eng::Vec3 offsetFollow;
  bool isEnd = false;

  static constexpr float kGripDistance = 0.1f;  // world units, hand grip to the mouse
  // World units, cursor to the play button: anywhere on its picture clicks it (a 0.05 target
  // is a few pixels, too fine for a finger steering a hand).
  static constexpr float kClickDistance = 0.4f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, mouse, mousePoint, playObj, pointHandRight, handDrag, posLimitLeftTopTV,
              posLimitRightBotTV, tiviImg, onTiviSpr);
    f.Method("OnDragHandRight", [this] { OnDragHandRight(); });
  }

  void OnDragHandRight() {
    if (isEnd || !mouse || !mousePoint || !pointHandRight || !handDrag) return;
    const eng::Vec3 grip = pointHandRight->transform().position();
    if (!isControlMouse) {
      if (!levelkit::WithinWorld(pointHandRight.get(), mouse->gameObject(), kGripDistance)) return;
      isControlMouse = true;
      mouse->SetActiveDrag(false);
      mouse->transform().SetParent(&handDrag->transform());
      mouse->transform().SetSiblingIndex(0);
      offsetFollow = mousePoint->transform().position() - grip;
      return;
    }
    eng::Vec3 p = grip + offsetFollow;
    if (posLimitLeftTopTV && posLimitRightBotTV) {
      const eng::Vec3 lt = posLimitLeftTopTV->transform().position();
      const eng::Vec3 rb = posLimitRightBotTV->transform().position();
      p.x = std::clamp(p.x, std::min(lt.x, rb.x), std::max(lt.x, rb.x));
      p.y = std::clamp(p.y, std::min(rb.y, lt.y), std::max(rb.y, lt.y));
    }
    mousePoint->transform().SetPosition(p);
    if (!levelkit::WithinWorld(mousePoint.get(), playObj.get(), kClickDistance)) return;
    isEnd = true;
    if (tiviImg) {
      tiviImg->SetSprite(onTiviSpr);
      tiviImg->color = eng::Color::White();  // the screen lights up
    }
    if (playObj) playObj->SetActive(false);
    RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_210);

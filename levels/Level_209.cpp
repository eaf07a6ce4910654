// Level 209: turn on the lamp. The bulb is too big for the socket: pinched to the socket's size
// and brought up to it, it screws in, and only then does the switch light it.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"
#include "toolkit/ZoomObject.h"

class Level_209 : public BaseLevel {
  QV_COMPONENT(Level_209)
 public:
  float minScaleLight = 0.45f, maxScaleLight = 0.6f;
  eng::Ref<DragUI> lightObj;  // the bulb; its first child is the pinched picture
  eng::Ref<eng::GameObject> pubObj;
  eng::Ref<eng::Image> congTacImg;
  std::string congTacOnSpr;
  bool isLight = false;  // screwed in

  static constexpr float kSocketDistance = 0.3f;  // world units, bulb to the socket

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, minScaleLight, maxScaleLight, lightObj, pubObj, congTacImg, congTacOnSpr);
    f.Method("OnDragLight", [this] { OnDragLight(); });
    f.Method("CheckOnLight", [this] { CheckOnLight(); });
  }

  void OnDragLight() {
    eng::Transform* bulb = Bulb();
    if (isLight || !bulb || !pubObj) return;
    const float s = bulb->localScale().x;
    if (s < minScaleLight || s > maxScaleLight) return;
    if (!levelkit::WithinWorld(lightObj->gameObject(), pubObj.get(), kSocketDistance)) return;
    isLight = true;
    lightObj->transform().SetPosition(pubObj->transform().position());
    lightObj->SetActiveDrag(false);
    if (auto* zoom = bulb->gameObject()->GetComponent<ZoomObject>()) zoom->SetEnabled(false);
  }

  void CheckOnLight() {
    if (!isLight) {
      WrongAnswer();
      return;
    }
    if (congTacImg) congTacImg->SetSprite(congTacOnSpr);
    RightAnswer();
  }

 private:
  eng::Transform* Bulb() const {
    if (!lightObj || lightObj->transform().childCount() == 0) return nullptr;
    return lightObj->transform().GetChild(0);
  }
};
QV_REGISTER_COMPONENT(Level_209);

// Level 48: light every bulb, but no more than two may burn. Lighting the third restarts the
// level; the way is to drag one bulb off the screen and switch on the other two. A lit bulb is
// hot: it cannot be dragged, before or after a failed drag of another one.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "toolkit/DragUI.h"

class Level_48 : public BaseLevel {
  QV_COMPONENT(Level_48)
 public:
  eng::Ref<eng::Button> theSwitch_1, theSwitch_2, theSwitch_3;
  eng::Ref<eng::Image> imgLight_1, imgLight_2, imgLight_3;
  std::vector<std::string> sprLight, sprSwitch;  // element 0 off, 1 on
  int totalLight = 3;
  int countLight = 0;
  bool isOn_1 = false, isOn_2 = false, isOn_3 = false;

  static constexpr int kMaxBurning = 2;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theSwitch_1", theSwitch_1);
    f.Field("theSwitch_2", theSwitch_2);
    f.Field("theSwitch_3", theSwitch_3);
    f.Field("imgLight_1", imgLight_1);
    f.Field("imgLight_2", imgLight_2);
    f.Field("imgLight_3", imgLight_3);
    f.Field("sprLight", sprLight);
    f.Field("sprSwitch", sprSwitch);
    f.Method<eng::GameObject*>("OnEndDrag", [this](eng::GameObject* t) { OnEndDrag(t); });
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void CheckAnswer() {
    if (countLight == totalLight) RightAnswer();
  }

  void OnEndDrag(eng::GameObject* tran) {
    if (!tran || rightAnswered()) return;
    auto bounds = levelkit::ReadPlayBounds();
    if (bounds) {
      auto [p, size] = levelkit::BoxOf(tran);
      if (p.x - size.x * 0.5f < bounds->left || p.x + size.x * 0.5f > bounds->right ||
          p.y + size.y * 0.5f > bounds->top || p.y - size.y * 0.5f < bounds->bottom) {
        tran->SetActive(false);
        totalLight = 2;
        if (countLight == 2) RightAnswer();
      }
    }
    // With one bulb gone none may be dragged; otherwise only the ones that are off.
    for (int i = 0; i < 3; ++i) SetDraggable(i, totalLight == 3 && !*on_[i]);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    totalLight = 3;
    eng::Button* switches[3] = {theSwitch_1.get(), theSwitch_2.get(), theSwitch_3.get()};
    for (int i = 0; i < 3; ++i) levelkit::OnClick(switches[i], [this, i] { Switch(i); });
  }

 private:
  eng::Image* Bulb(int i) const {
    const eng::Ref<eng::Image>* b[3] = {&imgLight_1, &imgLight_2, &imgLight_3};
    return b[i]->get();
  }
  eng::Button* SwitchOf(int i) const {
    const eng::Ref<eng::Button>* s[3] = {&theSwitch_1, &theSwitch_2, &theSwitch_3};
    return s[i]->get();
  }
  void Switch(int i) {
    eng::Image* bulb = Bulb(i);
    if (*on_[i] || !bulb || !bulb->gameObject()->activeSelf() || rightAnswered()) return;
    *on_[i] = true;
    if (sprLight.size() > 1) bulb->SetSprite(sprLight[1]);
    bulb->color = eng::Color{1, 1, 1, 1};
    if (eng::Button* s = SwitchOf(i); s && sprSwitch.size() > 1)
      if (auto* img = s->gameObject()->GetComponent<eng::Image>()) img->SetSprite(sprSwitch[1]);
    SetDraggable(i, false);
    ++countLight;
    if (countLight > kMaxBurning) {
      WrongAnswer();
      ResetAfterWrong();
      return;
    }
    CheckAnswer();
  }
  void SetDraggable(int i, bool on) {
    eng::Image* bulb = Bulb(i);
    if (!bulb) return;
    if (auto* t = bulb->gameObject()->GetComponent<eng::EventTrigger>()) t->SetEnabled(on);
    if (auto* d = bulb->gameObject()->GetComponent<DragUI>()) d->SetActiveDragNew(on);
  }

  bool* on_[3] = {&isOn_1, &isOn_2, &isOn_3};
};
QV_REGISTER_COMPONENT(Level_48);

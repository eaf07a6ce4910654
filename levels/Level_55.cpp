// Level 55: the lamp has no bulb. The bulb is the game's own: the one in the hint counter at the
// top. Dragged from there into the lamp's socket it lights the lamp. Leaving for the settings or
// the level list takes the bulb back for good (until the level starts again).
#include <string>

#include "core/BaseLevel.h"
#include "core/EventDispatcher.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"

class Level_55 : public BaseLevel {
  QV_COMPONENT(Level_55)
 public:
  eng::Ref<eng::Button> theBox;
  eng::Ref<eng::GameObject> EndKeyMove, Key;
  eng::Vec3 remeberFristPosKey;
  std::string boxClose, boxOpen;
  eng::Ref<eng::GameObject> lightOn;  // the glow shown once the lamp burns
  EventCallback deleteKeyAction;

  static constexpr float kInSocket = 0.25f;  // world units, 3D distance
  static constexpr const char* kKeyTag = "ImageKeyHintTop";

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theBox", theBox);
    f.Field("EndKeyMove", EndKeyMove);
    f.Field("Key", Key);
    f.Field("boxClose", boxClose);
    f.Field("boxOpen", boxOpen);
    f.Field("lightOn", lightOn);
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* t) { EndDrag(t); });
  }

  void EndDrag(eng::GameObject* tran) {
    if (!tran || !EndKeyMove || rightAnswered()) return;
    const eng::Vec3 d = tran->transform().position() - EndKeyMove->transform().position();
    if (d.Length() > kInSocket) {
      WrongAnswer();
      return;
    }
    tran->SetActive(false);
    if (auto* img = BoxImage()) {
      img->SetSprite(boxOpen);
      img->color = eng::Color{1, 1, 1, 1};
    }
    if (lightOn) lightOn->SetActive(true);
    RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(theBox.get(), [this] { WrongAnswer(); });
    if (auto* img = BoxImage()) img->SetSprite(boxClose);
    if (lightOn) lightOn->SetActive(false);
    if (Key) {
      // Over the counter's bulb when the top bar has one; where the template put it otherwise.
      const auto tagged = world().FindWithTag(kKeyTag);
      if (!tagged.empty() && tagged.front())
        Key->transform().SetPosition(tagged.front()->transform().position());
      Key->SetActive(true);
      remeberFristPosKey = Key->transform().position();
    }
    deleteKeyAction = EventCallback(this, EventCallback::PlainFn([this] { TakeKeyBack(); }));
    EventDispatcherExtension::RegisterListener(this, EventID::GO_SETTING, deleteKeyAction);
    EventDispatcherExtension::RegisterListener(this, EventID::GO_SELECT_LEVEL, deleteKeyAction);
  }

  void OnDestroy() override {
    if (deleteKeyAction && EventDispatcher::HasInstance()) {
      EventDispatcher::Instance()->RemoveListener(EventID::GO_SETTING, deleteKeyAction);
      EventDispatcher::Instance()->RemoveListener(EventID::GO_SELECT_LEVEL, deleteKeyAction);
    }
    BaseLevel::OnDestroy();
  }

 private:
  eng::Image* BoxImage() const {
    return theBox ? theBox->gameObject()->GetComponent<eng::Image>() : nullptr;
  }
  void TakeKeyBack() {
    if (!Key) return;
    Key->transform().SetPosition(remeberFristPosKey);
    Key->SetActive(false);
  }
};
QV_REGISTER_COMPONENT(Level_55);

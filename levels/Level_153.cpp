// Level 153: the baby cannot sleep for the music. The music is the phone's own: turn the
// device's volume down to half or less.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "services/AndroidNativeVolumeService.h"

class Level_153 : public BaseLevel {
  QV_COMPONENT(Level_153)
 public:
  std::vector<eng::Ref<eng::Image>> imgSounds;  // the notes, as big as the volume is loud
  eng::Ref<eng::Image> baby;
  std::string spSleep;
  bool isDone = false;

  static constexpr float kQuietEnough = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, imgSounds, baby, spSleep);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // Full volume, whatever it was: a phone already quiet must still be turned down.
    AndroidNativeVolumeService::SetSystemVolume(1);
  }

  void Update() override {
    const float v = AndroidNativeVolumeService::GetSystemVolume();
    for (auto& img : imgSounds)
      if (img) img->transform().SetLocalScale(eng::Vec3{v, v, v});
    if (isDone || v > kQuietEnough) return;
    isDone = true;
    if (baby && !spSleep.empty()) baby->SetSprite(spSleep);
    RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_153);

// Level 121: both presents are locked and there is no key. The way in is the game's own offer:
// a whole reward video opens a present, and either one passes the level a second later.
#include <string>

#include "core/BaseLevel.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/AdsController.h"

class Level_121 : public BaseLevel {
  QV_COMPONENT(Level_121)
 public:
  eng::Ref<eng::Button> btnVideo;              // the lock over the presents
  eng::Ref<eng::Image> iconChest, iconChest2;  // the presents
  std::string iconOpenChest, iconOpenChest2;   // what each shows once open
  eng::Ref<eng::GameObject> watchVideo_1, watchVideo_2;

  static constexpr float kRightDelay = 1;
  static constexpr float kRewardGrace = 0.1f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btnVideo, iconChest, iconChest2, iconOpenChest, iconOpenChest2, watchVideo_1,
              watchVideo_2);
    f.Method("ShowVideo", [this] { ShowVideo(1); });
    f.Method("ShowVideo2", [this] { ShowVideo(2); });
  }

 private:
  bool opened_ = false;

  void ShowVideo(int which) {
    AdsController* ads = AdsController::Instance();
    if (!ads || opened_) return;
    // The handlers come after the video, when a reset may have taken this level away.
    eng::Ref<Level_121> self(this);
    ads->ShowVideoReward(
        [self, which] {
          if (self) self->Open(which);
        },
        [] {},
        [self] {
          if (self) self->Closed();
        },
        ActionWatchVideo::PassLevel);
  }

  // The close of a whole video comes just before its reward: judge it once the reward is due.
  void Closed() {
    eng::Timer::Once(gameObject(), kRewardGrace, [this] {
      if (!opened_) eng::Debug::Log("Skip video");
    });
  }

  void Open(int which) {
    if (opened_) return;  // a second video while the first present opens
    opened_ = true;
    eng::Debug::Log("Claim watch ad");
    if (btnVideo) btnVideo->gameObject()->SetActive(false);
    eng::Image* chest = which == 1 ? iconChest.get() : iconChest2.get();
    if (chest) {
      chest->gameObject()->SetActive(true);
      chest->SetSprite(which == 1 ? iconOpenChest : iconOpenChest2);
    }
    if (eng::GameObject* button = (which == 1 ? watchVideo_1 : watchVideo_2).get())
      button->SetActive(false);
    // Bound to the level object: a reset in the meantime takes the answer with it.
    eng::Timer::Once(gameObject(), kRightDelay, [this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_121);

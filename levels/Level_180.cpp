// Level 180: "watch a video to pass this level?" No is the answer; a watched video passes it too.
#include "core/BaseLevel.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "services/AdsController.h"

// Wires two buttons to the same right answer: No gives it at once, Yes only through the ad
// controller's reward callback. Without a controller, Yes does nothing and No still works.
class Level_180 : public BaseLevel {
  QV_COMPONENT(Level_180)
 public:
  eng::Ref<eng::Button> btYes, btNo;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btYes, btNo);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(btNo.get(), [this] { RightAnswer(); });
    levelkit::OnClick(btYes.get(), [this] { WatchVideo(); });
  }

 private:
  void WatchVideo() {
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    // Of the three callbacks only the first answers; the other two leave the level as it was, so
    // the player can still choose No.
    ads->ShowVideoReward(
        [this] {
          eng::Debug::Log("Claim watch ad");
          RightAnswer();
        },
        [] {}, [] { eng::Debug::Log("Skip video"); }, ActionWatchVideo::PassLevel);
  }
};
QV_REGISTER_COMPONENT(Level_180);

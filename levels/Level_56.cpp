// Level 56: how do you pass this level? By the video button the level itself offers.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "services/AdsController.h"

class Level_56 : public BaseLevel {
  QV_COMPONENT(Level_56)
 public:
  eng::Ref<eng::Button> btPig;         // wrong
  eng::Ref<eng::Button> btWatchVideo;  // a whole video passes the level

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("btPig", btPig);
    f.Field("btWatchVideo", btWatchVideo);
  }

  void ActionReward() { RightAnswer(); }
  // A video that is missing or closed early is no answer at all.
  void ActionNotLoad() {}
  void ActionSkip() {}

 protected:
  void Start() override {
    BaseLevel::Start();
    levelkit::OnClick(btPig.get(), [this] { WrongAnswer(); });
    levelkit::OnClick(btWatchVideo.get(), [this] { OnClickWatchVideo(); });
  }

 private:
  void OnClickWatchVideo() {
    AdsController* ads = AdsController::Instance();
    if (!ads || rightAnswered()) return;
    // The callbacks come after the video, when a reset may have taken this level away.
    eng::Ref<Level_56> self(this);
    ads->ShowVideoReward(
        [self] {
          if (self) self->ActionReward();
        },
        [self] {
          if (self) self->ActionNotLoad();
        },
        [self] {
          if (self) self->ActionSkip();
        },
        ActionWatchVideo::PassLevel);
  }
};
QV_REGISTER_COMPONENT(Level_56);

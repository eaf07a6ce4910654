// Level 264: the fisherman cannot board a boat full of water. Two bucketfuls bailed out (scoop
// at the boat, pour well away from it) and he can climb aboard.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/ui/Image.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerFrame.h"
#include "toolkit/DragUI.h"

class Level_264 : public BaseLevel {
  QV_COMPONENT(Level_264)
 public:
  eng::Ref<DragUI> dragUI1, dragUI2;                 // the bucket, the fisherman
  eng::Ref<eng::Image> imgThuyen, imgXo, imgPlayer;  // the water in the boat, the bucket, his face
  std::string spThuyen1, spThuyen2, spXo0, spXo1, spXo2, spPlayer;
  eng::Ref<eng::GameObject> tfThung;  // the seat in the boat
  bool isDone = false, isDone1 = false, isXo = false, isXoing = false;
  int cout = 0;
  static constexpr int kBucketsNeeded = 2;
  static constexpr float kFill = 0.25f, kPourAway = 0.5f, kPourSeconds = 0.5f, kBoard = 0.25f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, dragUI1, dragUI2, imgThuyen, imgXo, imgPlayer, spThuyen1, spThuyen2, spXo0, spXo1,
              spXo2, spPlayer, tfThung);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    tick_ = levelkit::EachFrame(gameObject(), [this] { Bail(); });
  }

 private:
  void Bail() {
    if (isDone1 || isXoing || !dragUI1 || !imgThuyen) return;
    const float d = levelkit::WorldDistance2D(dragUI1->gameObject(), imgThuyen->gameObject());
    if (!isXo && d <= kFill) {
      isXo = true;
      if (imgXo) imgXo->SetSprite(spXo1);
      imgThuyen->SetSprite(cout == 0 ? spThuyen1 : spThuyen2);
    } else if (isXo && d >= kPourAway) {
      isXoing = true;
      if (imgXo) imgXo->SetSprite(spXo2);
      // On the level object: a reset or a level change ends the wait with it.
      eng::Timer::Once(gameObject(), kPourSeconds, [this] { Poured(); });
    }
  }

  void Poured() {
    ++cout;
    isXo = isXoing = false;
    if (imgXo) imgXo->SetSprite(spXo0);
    if (cout < kBucketsNeeded) return;
    isDone1 = true;
    tick_.Dispose();
    if (imgThuyen) imgThuyen->gameObject()->SetActive(false);  // no water left aboard
    if (!dragUI2) return;
    board_ =
        levelkit::NearWatch::Start(gameObject(), dragUI2->gameObject(), tfThung.get(),
                                   {.distance = kBoard, .stopDrag = true, .snap = true}, [this] {
                                     isDone = true;
                                     if (imgPlayer) imgPlayer->SetSprite(spPlayer);
                                     RightAnswer();
                                   });
  }

  eng::Subscription tick_;
  levelkit::NearWatch board_;
};
QV_REGISTER_COMPONENT(Level_264);

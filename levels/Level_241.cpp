// Level 241: make it to the end of the clock. After Play, the tempting buttons only lose; the
// player who touches nothing for 30 seconds wins.
#include <cmath>
#include <cstdio>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

class Level_241 : public BaseLevel {
  QV_COMPONENT(Level_241)
 public:
  eng::Ref<eng::Text> txtTime;
  eng::Ref<eng::GameObject> panelStart;
  float timeReset = 30;
  bool isDone = false, isStart = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, txtTime, panelStart, timeReset);
    f.Method("PlayGame", [this] { PlayGame(); });
  }

  void PlayGame() {
    if (isStart) return;
    time_ = timeReset;
    if (panelStart) panelStart->SetActive(false);
    isStart = true;
    Show();
  }

 protected:
  void Update() override {
    if (!isStart || isDone) return;
    time_ -= world().time().deltaTime;
    Show();
    if (time_ > 0) return;
    isDone = true;
    RightAnswer();
  }

 private:
  // Minutes always read 00: the seconds are the time left, rounded.
  void Show() {
    if (!txtTime) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "00:%02ld", std::lround(std::fmax(time_, 0.0f)));
    txtTime->SetText(buf);
  }

  float time_ = 0;
};
QV_REGISTER_COMPONENT(Level_241);

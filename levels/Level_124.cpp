// Level 124: a one-way street, arrows pointing left. Cars come along four lanes both ways; tap
// five that drive the wrong way (to the right) to turn them back, and never one going the right
// way. Cars are copies of one hidden car, recycled.
#include <algorithm>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/PerFrame.h"
#include "levels/kit/Pool.h"

class Level_124;

// A car on the road. Its first child is its picture, mirrored to face its way.
class Level_124_Car : public eng::Component, public eng::IPointerClickHandler {
  QV_COMPONENT(Level_124_Car)
 public:
  eng::Ref<Level_124> levelCurrent;
  bool isLeft = false;                            // drives from end 0 to end 1: the wrong way
  std::vector<eng::Ref<eng::GameObject>> dirCar;  // its lane's two ends, set when sent
  bool isTurned = false;                          // turned back by a tap: it counts no more

  void Describe(eng::Fields& f) override;
  void OnclickCar();
  void OnPointerClick(eng::PointerEventData&) override { OnclickCar(); }
};
QV_REGISTER_COMPONENT(Level_124_Car);

class Level_124 : public BaseLevel {
  QV_COMPONENT(Level_124)
 public:
  // One lane: its two ends.
  struct Lane {
    eng::Ref<eng::GameObject> end0, end1;
    void Describe(eng::Fields& f) { QV_FIELDS(f, end0, end1); }
  };

  eng::Ref<Level_124_Car> car;  // the hidden car every copy is made from
  std::vector<Lane> lsMoveCar;
  std::vector<eng::Ref<Level_124_Car>> pooledObjects;
  bool isStart = false;
  float timePlay = 0, timeDelay = 0, timeDelta = 0;
  float timeCurrent = 10;  // cars still to turn back
  float timeEnd = 5;       // cars to turn back
  eng::Ref<eng::Text> txtTimeReset;
  eng::Ref<eng::GameObject> btnPlay;

  static constexpr float kSendEvery = 0.5f;
  static constexpr float kDriveMin = 3, kDriveMax = 4, kBackMin = 1.5f, kBackMax = 4;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, car, txtTimeReset, btnPlay, timeEnd);
    f.Records("lsMoveCar", lsMoveCar);
    f.Method("OnclickStartLevel", [this] { OnclickStartLevel(); });
  }

  void OnclickStartLevel() {
    if (isStart || rightAnswered()) return;
    timePlay = timeDelay = timeDelta = 0;
    timeCurrent = timeEnd;
    ShowCount();
    isStart = true;
    if (btnPlay) btnPlay->SetActive(false);
  }

  void OnclickCar(Level_124_Car* c) {
    // After the win the street is closed: no late tap can cost it.
    if (!isStart || rightAnswered() || c->isTurned) return;
    if (!c->isLeft) {
      WrongAnswer();
      return;
    }
    TurnBack(c);
    timeCurrent -= 1;
    if (timeCurrent <= 0) {
      timeCurrent = 0;
      isStart = false;
      RightAnswer();
    }
    ShowCount();
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    isStart = false;
    if (btnPlay) btnPlay->SetActive(true);
    if (txtTimeReset) txtTimeReset->SetText(Count(timeEnd));
    ResetAfterWrong();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    timeCurrent = 10;
    if (car) {
      pool_ = levelkit::Pool(car->gameObject(), gameObject());
      car->gameObject()->SetActive(false);
    }
    levelkit::EachFrame(gameObject(), [this] { Tick(); });
    OnclickStartLevel();
  }

 private:
  levelkit::Pool pool_;

  static std::string Count(float n) { return std::to_string(static_cast<int>(n)); }
  void ShowCount() {
    if (txtTimeReset) txtTimeReset->SetText(Count(timeCurrent));
  }

  void Tick() {
    if (!isStart) return;
    const float dt = world().time().deltaTime;
    timePlay += dt;
    timeDelta += dt;
    timeDelay += dt;
    if (timeDelay >= kSendEvery) {
      timeDelay = 0;
      Send();
    }
  }

  void Send() {
    if (lsMoveCar.empty()) return;
    eng::GameObject* go = pool_.Get();
    auto* c = go ? go->GetComponent<Level_124_Car>() : nullptr;
    if (!c) return;
    if (std::find(pooledObjects.begin(), pooledObjects.end(), eng::Ref<Level_124_Car>(c)) ==
        pooledObjects.end())
      pooledObjects.emplace_back(c);
    const Lane& lane = lsMoveCar[eng::Random::Range(0, static_cast<int>(lsMoveCar.size()))];
    c->isLeft = eng::Random::Range(0.0f, 1.0f) < 0.5f;
    c->isTurned = false;
    c->levelCurrent = this;
    c->dirCar = {lane.end0, lane.end1};
    const float seconds = eng::Random::Range(kDriveMin, kDriveMax);
    if (!lane.end0 || !lane.end1) return;
    eng::GameObject* from = c->isLeft ? lane.end0.get() : lane.end1.get();
    eng::GameObject* to = c->isLeft ? lane.end1.get() : lane.end0.get();
    // Named by the way it drives, so a play script can pick one as a player does by eye.
    go->SetName(c->isLeft ? "wrongWayCar" : "rightWayCar");
    Face(go, c->isLeft ? 1 : -1);
    eng::Tweens::KillTweensOf(go);
    go->transform().SetLocalPosition(from->transform().localPosition());
    auto drive = eng::Tweens::LocalMove(go, to->transform().localPosition(), seconds);
    // A wrong-way car that got through stays at the end, still there to be tapped.
    if (!c->isLeft) drive.OnComplete([this, go] { pool_.Release(go); });
  }

  void TurnBack(Level_124_Car* c) {
    eng::GameObject* go = c->gameObject();
    c->isTurned = true;
    go->SetName("turnedCar");
    eng::Tweens::KillTweensOf(go);
    Face(go, -1);
    if (c->dirCar.empty() || !c->dirCar[0]) return;
    eng::Tweens::LocalMove(go, c->dirCar[0]->transform().localPosition(),
                           eng::Random::Range(kBackMin, kBackMax))
        .OnComplete([this, go] { pool_.Release(go); });
  }

  static void Face(eng::GameObject* go, float x) {
    if (go->transform().childCount() > 0) go->transform().GetChild(0)->SetLocalScale({x, 1, 1});
  }
};
QV_REGISTER_COMPONENT(Level_124);

void Level_124_Car::Describe(eng::Fields& f) { f.Field("levelCurrent", levelCurrent); }

void Level_124_Car::OnclickCar() {
  if (Level_124* level = levelCurrent.get()) level->OnclickCar(this);
}

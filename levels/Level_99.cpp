// Level 99: escape through the gate while the zombies patrol. Holding the gate opens it bit by
// bit, but undistracted zombies turn round at 70-80 % and come for you; switch the radio on
// first and they go to it, and the gate can be opened all the way. A lost round ignores the
// radio and the gate: only the restart is left.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/Helper.h"

// Runs a round in which one shared StateZombie drives all the zombies while holding the gate adds
// to percentOpenGate. Update moves the zombies first and the gate second, so a zombie that notices
// the player stops the gate in the same frame. Patrol and Idle alternate until the held gate is
// seen or passes its random limit; LookPlayer then leads to Attack and None, the lost end, unless
// the radio is switched on. OpenRadio sets WatchRadio, which no later step leaves, and only in
// that state can Gate reach Escape and RightAnswer.
enum class StateZombie : int {
  Patrol = 0,
  WatchRadio = 1,
  LookPlayer = 2,
  Attack = 3,
  Idle = 4,
  None = 100
};

class Level_99 : public BaseLevel {
  QV_COMPONENT(Level_99)
 public:
  std::vector<eng::Ref<eng::ClipPlayer>> zombies;
  float speedPatrolZombie = 1, speedMoveToPlayerZombie = 2, speedMoveToRadioZombie = 1.5f;
  std::vector<eng::Ref<eng::GameObject>> checkPointZombie;
  eng::Ref<eng::GameObject> posPlayer, posRadio;
  int currentCheckPointZombie = 0;
  StateZombie stateZombie = StateZombie::Patrol;
  float timerIdle = 0, timerAttack = 0, randomTimeIdle = 0;
  float minRandomTimeIdle = 1, maxRandomTimeIdle = 2;
  // Stops Zombies once one has reached the radio; stateZombie stays WatchRadio, which Gate needs
  // for the escape.
  bool zombieEndState = false;
  eng::Ref<eng::ClipPlayer> player;
  float speedOpenGate = 0.25f, percentOpenGate = 0, randomPercentGate = 0.75f;
  // isOpenGate means the gate is being held, not that it is open; how far it is open is
  // percentOpenGate, from 0 to 1, which letting go does not lower.
  bool isOpenGate = false, isClickedRadio = false;
  eng::Ref<eng::GameObject> gateObj, onRadioObj, radioMusicObj, tabTutObj, lockObj;
  eng::Ref<eng::Image> progessBar, valueBar;
  eng::Ref<eng::Text> valueBarTxt;
  eng::Ref<eng::GameObject> panelRestartLevel;
  bool isRight = false, isTuted = false;

  static constexpr float kFace = 0.5f;  // the zombies' x scale, its sign the way they face
  static constexpr float kPointReach = 0.2f, kNearPlayer = 0.3f, kNearRadio = 0.3f;  // world
  static constexpr float kAttackSeconds = 1.5f;
  static constexpr float kGateOpenY = -286, kGateSeconds = 0.5f;
  static constexpr float kRunToX = 500, kRunSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, zombies, speedPatrolZombie, speedMoveToPlayerZombie, speedMoveToRadioZombie,
              checkPointZombie, posPlayer, posRadio, minRandomTimeIdle, maxRandomTimeIdle, player,
              speedOpenGate, gateObj, onRadioObj, radioMusicObj, tabTutObj, lockObj, progessBar,
              valueBar, valueBarTxt, panelRestartLevel);
    f.Method("OpenRadio", [this] { OpenRadio(); });
    f.Method("OpenGate", [this] { OpenGate(); });
    f.Method("OnPointerUp", [this] { OnPointerUp(); });
    f.Method("RestartHanle", [this] { ResetAfterWrong(); });
  }

  // "72.5 %": the progress cut (not rounded) to two decimals, trailing zeros left out.
  static std::string PercentText(float percent) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", Helper::DecimalRounding(percent * 100, 2));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Two decimals are printed even for whole numbers, so the loop stops at the point at the
    // latest: 100.00 becomes "100." and then "100", not "1".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s + " %";
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    isRight = false;
    currentCheckPointZombie = 0;
    PlayAll("run");
    stateZombie = StateZombie::Patrol;
    if (panelRestartLevel) panelRestartLevel->SetActive(false);
    isOpenGate = false;
    if (tabTutObj) tabTutObj->SetActive(true);
    if (player) PlayPlayer("sit");
    if (valueBar) valueBar->SetFillAmount(0);
    if (progessBar) progessBar->gameObject()->SetActive(false);
  }

  void Update() override {
    if (isRight) return;
    const float dt = world().time().deltaTime;
    if (!zombieEndState) Zombies(dt);
    Gate(dt);
  }

 private:
  // LookPlayer is not lost yet: the radio can still call the zombies off until one gets within
  // reach.
  bool Lost() const {
    return stateZombie == StateZombie::Attack || stateZombie == StateZombie::None;
  }

  // The player's clip, and its pose: the child named after the clip is the one shown.
  void PlayPlayer(const char* clip) {
    if (!player) return;
    player->SetAnimation(0, clip, true);
    eng::Transform& t = player->transform();
    for (int i = 0; i < t.childCount(); ++i) {
      eng::GameObject* pose = t.GetChild(i)->gameObject();
      pose->SetActive(pose->name() == clip);
    }
  }

  void PlayAll(const char* clip) {
    for (auto& z : zombies)
      if (z) z->SetAnimation(0, clip, true);
  }
  static void Face(eng::ClipPlayer* z, float sign) {
    eng::Vec3 s = z->transform().localScale();
    s.x = sign * kFace;
    z->transform().SetLocalScale(s);
  }
  static bool FacesRight(const eng::ClipPlayer* z) { return z->transform().localScale().x > 0; }
  static void MoveTowards(eng::Transform& t, eng::Vec3 to, float step) {
    eng::Vec3 p = t.position();
    const float dx = to.x - p.x, dy = to.y - p.y, d = std::hypot(dx, dy);
    // The last step lands on the target instead of passing it, and a distance of 0 never reaches
    // the division. From (0, 0) to (3, 4) with step 1 the distance is 5 and the move is (0.6,
    // 0.8); z is kept.
    if (d <= step || d <= 0) {
      p.x = to.x, p.y = to.y;
    } else {
      p.x += dx / d * step, p.y += dy / d * step;
    }
    t.SetPosition(p);
  }

  // Facing right counts as looking at the player, so a held gate is noticed only by a zombie
  // turned that way, and one is enough to send them all.
  void PlayerCheck() {
    if (!isOpenGate) return;
    for (auto& z : zombies)
      if (z && FacesRight(z.get())) {
        PlayAll("run");
        stateZombie = StateZombie::LookPlayer;
        return;
      }
  }

  void Zombies(float dt) {
    switch (stateZombie) {
      case StateZombie::Patrol: {
        if (checkPointZombie.empty()) break;
        currentCheckPointZombie %= static_cast<int>(checkPointZombie.size());
        eng::GameObject* point = checkPointZombie[currentCheckPointZombie].get();
        if (!point) break;
        bool reached = false;
        for (auto& z : zombies) {
          if (!z) continue;
          eng::Transform& t = z->transform();
          // Along the path only: each zombie keeps its own height on it.
          eng::Vec3 to = point->transform().position();
          to.y = t.position().y;
          MoveTowards(t, to, speedPatrolZombie * dt);
          Face(z.get(), to.x >= t.position().x ? 1 : -1);
          // Until the gate is first held, the hint shows while the zombies face left, when holding
          // goes unnoticed; with several zombies the last in the list decides.
          if (!isTuted && tabTutObj) tabTutObj->SetActive(!FacesRight(z.get()));
          if (std::fabs(t.position().x - to.x) <= kPointReach) reached = true;
        }
        PlayerCheck();
        // PlayerCheck may just have started the chase; without the state test, arriving at a point
        // would put the zombies back to Idle.
        if (stateZombie == StateZombie::Patrol && reached) {
          stateZombie = StateZombie::Idle;
          timerIdle = 0;
          randomTimeIdle = eng::Random::Range(minRandomTimeIdle, maxRandomTimeIdle);
          PlayAll("idle");
        }
        break;
      }
      case StateZombie::Idle:
        // The zombies keep the direction they arrived in, so a rest facing right still catches a
        // held gate.
        PlayerCheck();
        if (stateZombie != StateZombie::Idle) break;
        timerIdle += dt;
        if (timerIdle >= randomTimeIdle) {
          if (!checkPointZombie.empty())
            currentCheckPointZombie =
                (currentCheckPointZombie + 1) % static_cast<int>(checkPointZombie.size());
          PlayAll("run");
          stateZombie = StateZombie::Patrol;
        }
        break;
      case StateZombie::LookPlayer: {
        if (!posPlayer) break;
        bool near = false;
        for (auto& z : zombies) {
          if (!z) continue;
          // Halved: the default speed of 2 gives 1 world unit a second. Unlike the patrol, this
          // moves in y too.
          MoveTowards(z->transform(), posPlayer->transform().position(),
                      speedMoveToPlayerZombie * 0.5f * dt);
          const eng::Vec3 a = z->transform().position(), b = posPlayer->transform().position();
          if (std::hypot(a.x - b.x, a.y - b.y) <= kNearPlayer) near = true;
        }
        if (near) {
          stateZombie = StateZombie::Attack;
          timerAttack = 0;
          PlayAll("attack");
          if (player) PlayPlayer("get_hit");
        }
        break;
      }
      case StateZombie::Attack:
        // The attack lasts 1.5 s before the mistake is reported; None then keeps it from being
        // reported again.
        timerAttack += dt;
        if (timerAttack >= kAttackSeconds) {
          WrongAnswer();
          if (panelRestartLevel) panelRestartLevel->SetActive(true);
          stateZombie = StateZombie::None;
        }
        break;
      case StateZombie::WatchRadio: {
        if (!posRadio) break;
        bool near = false;
        for (auto& z : zombies) {
          if (!z) continue;
          MoveTowards(z->transform(), posRadio->transform().position(),
                      speedMoveToRadioZombie * dt);
          const eng::Vec3 a = z->transform().position(), b = posRadio->transform().position();
          if (std::hypot(a.x - b.x, a.y - b.y) <= kNearRadio) near = true;
        }
        if (near) {
          zombieEndState = true;
          PlayAll("attack");
        }
        break;
      }
      case StateZombie::None:
        break;
    }
  }

  void OpenRadio() {
    if (isClickedRadio || Lost() || isRight) return;
    isClickedRadio = true;
    if (onRadioObj) onRadioObj->SetActive(true);
    if (radioMusicObj) radioMusicObj->SetActive(true);
    for (auto& z : zombies)
      if (z) Face(z.get(), -1);
    PlayAll("run");
    stateZombie = StateZombie::WatchRadio;
  }

  void OpenGate() {
    if (Lost() || isRight) return;
    isOpenGate = true;
    if (player) PlayPlayer("open");
    // A new limit is drawn at each press, while the progress stays. Without the radio, letting go
    // at 0.75 and pressing again with a limit of 0.72 makes the zombies turn at the next step of
    // the gate.
    randomPercentGate = eng::Random::Range(0.7f, 0.8f);
  }

  void OnPointerUp() {
    if (!isOpenGate) return;
    isOpenGate = false;
    // After a hit the get_hit pose has to stay, so the release then only clears the flag.
    if (player && !Lost()) PlayPlayer("sit");
  }

  void Gate(float dt) {
    if (!isOpenGate || isRight || stateZombie == StateZombie::LookPlayer || Lost()) return;
    // At the default 0.25 a second the gate needs 4 s in all, and the limit of 0.7 to 0.8 falls
    // after about 2.8 to 3.2 s of holding.
    percentOpenGate = std::min(1.0f, percentOpenGate + speedOpenGate * dt);
    isTuted = true;
    if (tabTutObj) tabTutObj->SetActive(false);
    if (progessBar) progessBar->gameObject()->SetActive(true);
    if (valueBar) valueBar->SetFillAmount(percentOpenGate);
    if (valueBarTxt) valueBarTxt->SetText(PercentText(percentOpenGate));
    // The return skips the limit below: zombies drawn to the radio do not turn round, so progress
    // can run on to 1.
    if (stateZombie == StateZombie::WatchRadio) {
      if (percentOpenGate >= 1) Escape();
      return;
    }
    if (percentOpenGate >= randomPercentGate) {
      for (auto& z : zombies)
        if (z) Face(z.get(), 1);
      stateZombie = StateZombie::LookPlayer;
    }
  }

  void Escape() {
    // Set before the tweens, so that Update stops and no zombie or gate step can interfere with
    // the way out.
    isRight = true;
    if (progessBar) progessBar->gameObject()->SetActive(false);
    if (lockObj) lockObj->SetActive(false);
    auto run = [this] {
      if (!player) return RightAnswer();
      PlayPlayer("run2");
      eng::Tweens::LocalMoveX(player->gameObject(), kRunToX, kRunSeconds).OnComplete([this] {
        RightAnswer();
      });
    };
    // A missing object only drops its own step: without a gate the run starts at once, without a
    // player the answer follows directly.
    if (!gateObj) return run();
    eng::Tweens::LocalMoveY(gateObj.get(), kGateOpenY, kGateSeconds).OnComplete(run);
  }
};
QV_REGISTER_COMPONENT(Level_99);

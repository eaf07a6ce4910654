// Level 84: protect the Earth from the meteorites. The word "protected" on the badge, dropped
// on the Earth, puts up a shield; 3 s behind it wins. A meteorite that reaches the Earth first
// loses the round, and a lost round cannot be won any more: only the restart is left.
#include <algorithm>
#include <vector>

#include "core/BaseLevel.h"
#include "core/EventDispatcher.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/PerLanguage.h"
#include "levels/kit/Pool.h"
#include "toolkit/DragUI.h"
#include "toolkit/MeteoriteObj.h"

// Runs a shower of meteorites against a win countdown, both driven by timers and tied together by
// a few shared flags. The start button, a touch on the Earth and the word landing on it all lead
// to OnClickStart, which begins the shower once; each Spawn then books the next one. EndDrag
// raises the shield and starts the countdown, while a hit reported through the event dispatcher
// reaches Lose, which cancels it. shielded_ and lost_ are never cleared in this class, so a second
// shield or a second loss cannot follow.
class Level_84 : public BaseLevel {
  QV_COMPONENT(Level_84)
 public:
  std::vector<eng::Ref<PosSpawnMeteorite>> posSpawnMeteorites;
  eng::Ref<MeteoriteObj> meteoriteTemplate;  // hidden; copies fly
  std::vector<eng::Ref<MeteoriteObj>> poolMeteorite;
  eng::Ref<eng::GameObject> parentMeteorites;
  bool isSpawnMeteorites = false, isStartedGame = false;
  eng::Ref<eng::GameObject> ProtectedTxt;               // the current language's word
  std::vector<levelkit::LanguageObject> protectedsTxt;  // the word in every language
  eng::Ref<eng::GameObject> currentTransform;
  eng::Ref<eng::Collider2D> earthObj;
  eng::Ref<eng::GameObject> shieldObj;
  eng::Ref<eng::GameObject> panelRestartLevel;
  EventCallback actionPlayerDie;
  eng::Ref<eng::GameObject> handObj;
  eng::Ref<eng::GameObject> parrentHit;

  static constexpr float kFirstGap = 0.5f, kGapStep = 0.05f, kShortestGap = 0.05f;
  static constexpr float kShieldDistance = 0.2f;  // world units
  static constexpr float kWinDelay = 3, kLoseDelay = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, posSpawnMeteorites, meteoriteTemplate, parentMeteorites, earthObj, shieldObj,
              panelRestartLevel, handObj, parrentHit);
    f.Records("protectedsTxt", protectedsTxt);
    f.Method<eng::GameObject*>("BeginDrag", [this](eng::GameObject* g) { currentTransform = g; });
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* g) { EndDrag(g); });
    f.Method("OnClickStart", [this] { OnClickStart(); });
    f.Method("StartControllerEarth", [this] {
      if (handObj) handObj->SetActive(false);
      OnClickStart();
    });
    f.Method("RestartHanle", [this] { ResetAfterWrong(); });
  }

  void UpdateText() override {
    BaseLevel::UpdateText();
    const levelkit::LanguageObject* shown = levelkit::ShowForLanguage(protectedsTxt);
    ProtectedTxt = shown ? shown->object : eng::Ref<eng::GameObject>();
  }

  // Judges the object that was let go; when none is passed, the one remembered by BeginDrag is
  // used. A drop farther than kShieldDistance from the Earth changes nothing, so the word can be
  // dragged again.
  void EndDrag(eng::GameObject* tran) {
    if (tran) currentTransform = tran;
    eng::GameObject* word = currentTransform.get();
    if (!word || shielded_ || lost_ || !earthObj) return;
    eng::GameObject* earth = earthObj->gameObject();
    if (!levelkit::WithinWorld(word, earth, kShieldDistance)) return;
    shielded_ = true;
    // Takes the Earth's collider out of collision detection while the countdown runs.
    earthObj->SetEnabled(false);
    if (shieldObj) shieldObj->SetActive(true);
    if (handObj) handObj->SetActive(false);
    word->SetParent(earth);
    if (auto* drag = word->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    // The word may land before start was pressed, so the shower is started here too; if it is
    // already running, this does nothing. The 3 s count from the landing, not from the first
    // meteorite.
    OnClickStart();
    win_ = eng::Timer::Once(gameObject(), kWinDelay, [this] {
      StopShower();
      RightAnswer();
    });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // Kept in a field because OnDestroy needs the same callback to take it off the dispatcher
    // again.
    actionPlayerDie = EventCallback(this, EventCallback::PlainFn([this] { Lose(); }));
    EventDispatcherExtension::RegisterListener(this, EventID::METEORITE_COLLISION_EARTH,
                                               actionPlayerDie);
    if (shieldObj) shieldObj->SetActive(false);
    if (panelRestartLevel) panelRestartLevel->SetActive(false);
    isStartedGame = false;
    if (earthObj) earthObj->SetEnabled(true);
    if (meteoriteTemplate)
      meteorites_ = levelkit::Pool(meteoriteTemplate->gameObject(), parentMeteorites.get());
  }

  void OnDestroy() override {
    if (actionPlayerDie && EventDispatcher::HasInstance())
      EventDispatcher::Instance()->RemoveListener(EventID::METEORITE_COLLISION_EARTH,
                                                  actionPlayerDie);
    BaseLevel::OnDestroy();
  }

 private:
  // One shower only, however often start is pressed or the Earth touched.
  void OnClickStart() {
    // isStartedGame stays true after StopShower has cleared isSpawnMeteorites, so a stopped shower
    // cannot be started again.
    if (isSpawnMeteorites || isStartedGame || lost_) return;
    isSpawnMeteorites = true;
    isStartedGame = true;
    Spawn(kFirstGap);
  }

  void Spawn(float gap) {
    if (!isSpawnMeteorites) return;
    if (eng::GameObject* copy = TakeMeteorite()) {
      if (auto* m = copy->GetComponent<MeteoriteObj>(); m && !posSpawnMeteorites.empty()) {
        const int i = eng::Random::Range(0, static_cast<int>(posSpawnMeteorites.size()));
        if (PosSpawnMeteorite* p = posSpawnMeteorites[i].get())
          m->SetMove(p->typePosSpawn, p->transform().position(), parrentHit.get());
      }
    }
    // The step comes off before the wait: the first meteorite flies at once, the pauses after it
    // are 0.45 s, 0.40 s, 0.35 s and so on, and from the ninth pause on they stay at 0.05 s.
    const float next = std::max(gap - kGapStep, kShortestGap);
    spawn_ = eng::Timer::Once(gameObject(), next, [this, next] { Spawn(next); });
  }

  // The first meteorite that has finished its flight, else a new copy.
  eng::GameObject* TakeMeteorite() {
    for (auto& m : poolMeteorite)
      if (m && !m->gameObject()->activeSelf()) {
        // Inactive means free, so it is switched on before it is handed out; otherwise the next
        // call could pick the same one.
        m->gameObject()->SetActive(true);
        return m->gameObject();
      }
    eng::GameObject* copy = meteorites_.Get();
    if (copy)
      if (auto* m = copy->GetComponent<MeteoriteObj>()) poolMeteorite.emplace_back(m);
    return copy;
  }

  void StopShower() {
    // The flag makes a later Spawn return at once, and disposing the handle cancels the launch
    // already booked.
    isSpawnMeteorites = false;
    spawn_.Dispose();
  }

  void Lose() {
    // Several meteorites can hit in one round: only the first one counts, and a hit after the win
    // is ignored.
    if (lost_ || rightAnswered()) return;
    lost_ = true;
    win_.Dispose();
    WrongAnswer();
    // New meteorites keep coming for this last second; then the shower stops and the restart panel
    // appears.
    eng::Timer::Once(gameObject(), kLoseDelay, [this] {
      StopShower();
      if (panelRestartLevel) panelRestartLevel->SetActive(true);
    });
  }

  levelkit::Pool meteorites_;
  eng::Subscription spawn_, win_;
  bool shielded_ = false, lost_ = false;
};
QV_REGISTER_COMPONENT(Level_84);

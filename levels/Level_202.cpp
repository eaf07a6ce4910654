// Level 202: five pairs of red fruit against a 30 s clock. A tap marks a card; its twin clears
// both, any other card is wrong and the board starts over a second later, as does running out
// of time.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/kit/DelayedReset.h"
#include "levels/kit/Pairs.h"

class Level_202;

// A card: its place in the level's list and its picture's id (a pair shares it).
class Level_202_Button : public eng::Component {
  QV_COMPONENT(Level_202_Button)
 public:
  eng::Ref<Level_202> levelCurrent;
  int index = 0;
  int id = 0;

  void Describe(eng::Fields& f) override;
  void CheckButton();
};
QV_REGISTER_COMPONENT(Level_202_Button);

class Level_202 : public BaseLevel {
  QV_COMPONENT(Level_202)
 public:
  int id_Current = -1;
  int index = -1;
  std::vector<eng::Ref<Level_202_Button>> lsAva;
  eng::Ref<eng::Text> txtTimeReset;
  float time = 30;
  bool isFaild = false, isStart = false;
  int countDone = 0;

  static constexpr int kPairs = 5;
  static constexpr eng::Color kOpenTint{1, 0.85f, 0, 1};

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, lsAva, txtTimeReset, time);
  }

  void Onclick(int cardIndex, int cardId) {
    if (isFaild) return;
    // The open card itself, and every tap after a mismatch, is ignored by the board.
    const auto turn = pairs_.Open(cardIndex, cardId);
    using R = levelkit::Pairs::Result;
    isStart = pairs_.clockRunning() || isStart;
    switch (turn.result) {
      case R::Ignored:
        return;
      case R::Opened:
        index = cardIndex, id_Current = cardId;
        if (eng::Image* img = CardImage(cardIndex)) img->color = kOpenTint;
        return;
      case R::Matched:
      case R::AllMatched:
        HideCard(index);
        HideCard(cardIndex);
        index = id_Current = -1;
        countDone = pairs_.found();
        if (turn.result == R::AllMatched) RightAnswer();
        return;
      case R::Mismatch:
        WrongAnswer();
        return;
    }
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    reset_.After(this, levelkit::kResetDelay);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    pairs_.SetCountdown(time);
    ShowTime();
  }

  void Update() override {
    if (isFaild || !pairs_.clockRunning()) return;
    // The clock stops with the last pair, so a time-out cannot follow the win.
    if (pairs_.Tick(world().time().deltaTime)) {
      isFaild = true;
      WrongAnswer();
    }
    time = pairs_.remaining();
    ShowTime();
  }

 private:
  eng::Image* CardImage(int i) const {
    if (i < 0 || i >= static_cast<int>(lsAva.size()) || !lsAva[i]) return nullptr;
    return lsAva[i]->gameObject()->GetComponent<eng::Image>();
  }
  void HideCard(int i) {
    if (i >= 0 && i < static_cast<int>(lsAva.size()) && lsAva[i])
      lsAva[i]->gameObject()->SetActive(false);
  }
  void ShowTime() {
    if (txtTimeReset) txtTimeReset->SetText(levelkit::FormatCountdown(pairs_.remaining()));
  }

  levelkit::Pairs pairs_{kPairs};
  levelkit::DelayedReset reset_;
};
QV_REGISTER_COMPONENT(Level_202);

void Level_202_Button::Describe(eng::Fields& f) {
  QV_FIELDS(f, levelCurrent, index, id);
  f.Method("CheckButton", [this] { CheckButton(); });
}

void Level_202_Button::CheckButton() {
  if (levelCurrent) levelCurrent->Onclick(index, id);
}

// Level 242: find the five pairs. A card shows its face when tapped; two alike leave the board,
// two different ones are wrong and the board starts again a second later, laid out as before.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/DelayedReset.h"
#include "levels/kit/Pairs.h"

class Level_242;

// A card: its pair id, its face, and where it sits on the board.
class Level_242_Button : public eng::Component {
  QV_COMPONENT(Level_242_Button)
 public:
  eng::Ref<Level_242> levelCurrent;
  int index = 0, id = 0;
  eng::Ref<eng::Image> viewBtn;
  std::string spDone;

  void Describe(eng::Fields& f) override;
  void CheckButton();
};

class Level_242 : public BaseLevel {
  QV_COMPONENT(Level_242)
 public:
  int id_Current = -1, index = -1;
  std::vector<eng::Ref<Level_242_Button>> lsAva;
  bool isFaild = false, isStart = false;
  int countDone = 0;
  static constexpr int kPairs = 5;
  static constexpr eng::Color kOpenTint{1, 0.85f, 0, 1};

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, lsAva);
  }

  // A tap on this card would turn it: face down, and the board neither failed nor finished.
  bool Takes(int cardIndex) const {
    return !isFaild && !pairs_.blocked() && !pairs_.finished() && !pairs_.faceUp(cardIndex);
  }

  // True when the tap turned the card face up.
  bool Onclick(int cardIndex, int cardId) {
    if (isFaild) return false;
    isStart = true;
    const auto turn = pairs_.Open(cardIndex, cardId);
    using R = levelkit::Pairs::Result;
    switch (turn.result) {
      case R::Ignored:
        return false;
      case R::Opened:
        id_Current = cardId;
        index = cardIndex;
        if (auto* img = Image(cardIndex)) img->color = kOpenTint;
        return true;
      case R::Matched:
      case R::AllMatched:
        Hide(cardIndex);
        Hide(turn.other);
        id_Current = index = -1;
        countDone = pairs_.found();
        if (turn.result == R::AllMatched) RightAnswer();
        return true;
      case R::Mismatch:
        isFaild = true;
        WrongAnswer();
        return true;
    }
    return false;
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    reset_.After(this, levelkit::kResetDelay);
  }

 private:
  eng::Image* Image(int i) {
    if (i < 0 || i >= static_cast<int>(lsAva.size()) || !lsAva[i]) return nullptr;
    return lsAva[i]->viewBtn.get();
  }
  void Hide(int i) {
    if (i >= 0 && i < static_cast<int>(lsAva.size()) && lsAva[i])
      lsAva[i]->gameObject()->SetActive(false);
  }

  levelkit::Pairs pairs_{kPairs};
  levelkit::DelayedReset reset_;
};
QV_REGISTER_COMPONENT(Level_242);

void Level_242_Button::Describe(eng::Fields& f) {
  QV_FIELDS(f, levelCurrent, index, id, viewBtn, spDone);
  f.Method("CheckButton", [this] { CheckButton(); });
}
void Level_242_Button::CheckButton() {
  if (!levelCurrent || !levelCurrent->Takes(index)) return;
  if (viewBtn) viewBtn->SetSprite(spDone);
  levelCurrent->Onclick(index, id);
}
QV_REGISTER_COMPONENT(Level_242_Button);

// Level 65: a memory game. The faces show until the cover's Play button is pressed; then the 16
// cards turn over and the 8 pairs are found two cards at a time. A mismatch is wrong and turns
// the whole board back.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/GameLinks.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/Pairs.h"

class Level_65 : public BaseLevel {
  QV_COMPONENT(Level_65)
 public:
  std::vector<eng::Ref<eng::Image>> cardsImg;
  std::string iconUpsideDown;                     // the card back
  std::vector<std::string> rememeberSptCardsImg;  // each card's face, taken at start
  std::vector<int> idCardMatch;                   // the cards face up
  int currentIDCardChoice = -1;                   // pair id of the open unmatched card
  int numMatch = 0;
  bool isEnd = false;
  eng::Ref<eng::GameObject> tabToPlayObj;
  eng::Ref<eng::Button> tabToPlayBtn;

  static constexpr int kPairs = 8;
  static constexpr float kFlipHalf = 0.08f;
  static constexpr float kFlipScale = 0.1f;
  static constexpr float kMismatchDelay = 0.2f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, cardsImg, iconUpsideDown, tabToPlayObj, tabToPlayBtn);
    f.Method("Startlevel", [this] { Startlevel(); });
    f.Method<std::string>("OnClickCard", [this](std::string data) { OnClickCard(data); });
  }

  void Startlevel() {
    if (tabToPlayObj) tabToPlayObj->SetActive(false);
    if (tabToPlayBtn) tabToPlayBtn->gameObject()->SetActive(false);
    for (size_t i = 0; i < cardsImg.size(); ++i) Flip(i, iconUpsideDown);
  }

  // `data` is the card's pair id and index, "3.5", as its click route gives them.
  void OnClickCard(const std::string& data) {
    if (isEnd) return;
    const auto card = levelkit::ParseCardData(data);
    if (!card || card->index < 0 || card->index >= static_cast<int>(cardsImg.size())) return;
    // Face-up cards, and every tap while a mismatch is showing, are ignored by the board.
    const auto turn = pairs_.Open(card->index, card->id);
    using R = levelkit::Pairs::Result;
    if (turn.result == R::Ignored) return;
    idCardMatch.push_back(card->index);
    Flip(card->index, rememeberSptCardsImg[card->index]);
    switch (turn.result) {
      case R::Opened:
        currentIDCardChoice = card->id;
        break;
      case R::Matched:
      case R::AllMatched:
        currentIDCardChoice = -1;
        numMatch = pairs_.found();
        gamelinks::PlayRightEffect();
        if (turn.result == R::AllMatched) {
          isEnd = true;
          RightAnswer();
        }
        break;
      case R::Mismatch:
        resetTimer_ = eng::Timer::Once(gameObject(), 2 * kFlipHalf + kMismatchDelay, [this] {
          WrongAnswer();
          ResetBoard();
        });
        break;
      case R::Ignored:
        break;
    }
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    rememeberSptCardsImg.clear();
    for (auto& img : cardsImg) rememeberSptCardsImg.push_back(img ? img->sprite : std::string());
    levelkit::OnClick(tabToPlayBtn.get(), [this] { Startlevel(); });
    if (tabToPlayObj) tabToPlayObj->SetActive(true);
  }

 private:
  // Turns a card over to `sprite`; the flip runs on real time.
  void Flip(size_t i, const std::string& sprite) {
    eng::Image* img = cardsImg[i].get();
    if (!img) return;
    eng::GameObject* go = img->gameObject();
    eng::Tweens::KillTweensOf(go);
    eng::Ref<eng::Image> ref(img);
    eng::Tweens::Scale(go, eng::Vec3{kFlipScale, 1, 1}, kFlipHalf)
        .SetUpdate(true)
        .OnComplete([ref, go, sprite] {
          if (!ref) return;
          ref->SetSprite(sprite);
          eng::Tweens::Scale(go, eng::Vec3{1, 1, 1}, kFlipHalf).SetUpdate(true);
        });
  }

  void ResetBoard() {
    resetTimer_.Dispose();
    for (auto& img : cardsImg) {
      if (!img) continue;
      eng::Tweens::KillTweensOf(img->gameObject());
      img->gameObject()->transform().SetLocalScale(1);
      img->SetSprite(iconUpsideDown);
    }
    currentIDCardChoice = -1;
    numMatch = 0;
    idCardMatch.clear();
    pairs_.Reset();
  }

  levelkit::Pairs pairs_{kPairs};
  eng::Subscription resetTimer_;
};
QV_REGISTER_COMPONENT(Level_65);

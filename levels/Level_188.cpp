// Level 188: open every card with four taps. Each card turns over with its partner, so any four
// taps open all eight.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/Reveal.h"

class Level_188;

// On each card: binds the card's own button to the level's check.
class Level_188_Player : public eng::Component {
  QV_COMPONENT(Level_188_Player)
 public:
  eng::Ref<Level_188> level_Current;
  eng::Ref<eng::Button> btn;  // its own, taken when it starts
  int ID = 0;                 // its index, set by the level

  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;
};
QV_REGISTER_COMPONENT(Level_188_Player);

class Level_188 : public BaseLevel {
  QV_COMPONENT(Level_188)
 public:
  std::vector<eng::Ref<eng::Image>> imgHint;  // the card faces, filled to reveal
  int currentRight = 0;                       // cards tapped

  static constexpr float kOpenSeconds = 0.7f;
  static constexpr int kTapsToWin = 4;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("imgHint", imgHint);
  }

  void Check(int id) {
    const int count = static_cast<int>(imgHint.size());
    if (id < 0 || id >= count) return;
    ++currentRight;
    // Cards 0-1, 2-3, 4-5 and 6-7 are partners.
    const int partner = id >= 1 && id <= 7 ? (id % 2 ? id - 1 : id + 1) : 1;
    Open(partner, {});
    Open(id, [this] {
      if (currentRight >= kTapsToWin) RightAnswer();
    });
  }

  // The hint turns every card over; no panel opens.
  void UseHint() override {
    levelkit::SpendHintWithoutPanel(*this);
    for (int i = 0; i < static_cast<int>(imgHint.size()); ++i)
      if (imgHint[i] && imgHint[i]->fillAmount < 1)
        Reveal(i, {}, levelkit::Reveal::Again::Ignore);  // the cards stay tappable
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    reveals_.resize(imgHint.size());
    for (int i = 0; i < static_cast<int>(imgHint.size()); ++i)
      if (eng::Image* card = imgHint[i].get()) {
        card->type = eng::Image::Filled;
        card->fillMethod = eng::Image::Vertical;
        card->SetFillAmount(0);
        if (auto* p = card->gameObject()->GetComponent<Level_188_Player>()) p->ID = i;
      }
  }

 private:
  // Turns a card over for good: it takes no more taps (a switched-off button would grey it).
  void Open(int i, std::function<void()> done) {
    if (i < 0 || i >= static_cast<int>(imgHint.size()) || !imgHint[i]) return;
    imgHint[i]->raycastTarget = false;
    Reveal(i, std::move(done), levelkit::Reveal::Again::Restart);
  }

  // A card already turning keeps its turn (and the win it may bring) unless restarted.
  void Reveal(int i, std::function<void()> done, levelkit::Reveal::Again again) {
    if (i < 0 || i >= static_cast<int>(imgHint.size()) || !imgHint[i]) return;
    reveals_[i].Fill(imgHint[i].get(), kOpenSeconds, std::move(done), again);
  }

  std::vector<levelkit::Reveal> reveals_;
};
QV_REGISTER_COMPONENT(Level_188);

void Level_188_Player::Describe(eng::Fields& f) { f.Field("level_Current", level_Current); }

void Level_188_Player::Start() {
  btn.Reset(gameObject()->GetComponent<eng::Button>());
  levelkit::OnClick(btn.get(), [this] {
    if (!level_Current) return;
    level_Current->Check(ID);
  });
}

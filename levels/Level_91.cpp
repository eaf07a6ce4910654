// Level 91: how many cats? Two kittens hide under the big cats, so the count is only fair once a
// cat has been moved: the right number without moving any cat is still wrong.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/NumberPicker.h"

class Level_91 : public BaseLevel {
  QV_COMPONENT(Level_91)
 public:
  int numCats = 5;
  std::vector<eng::Ref<eng::GameObject>> catChilds;  // the cats that can be moved
  std::vector<eng::Vec3> remeberCatChildPos;
  eng::Ref<eng::Button> preBtn, nextBtn, clearBtn, okBtn;
  eng::Ref<eng::Text> numberTxt;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, numCats, catChilds, preBtn, nextBtn, clearBtn, okBtn, numberTxt);
  }

  int numberResult() const { return picker_.value(); }

 protected:
  void Start() override {
    BaseLevel::Start();
    remeberCatChildPos.clear();
    for (auto& c : catChilds)
      remeberCatChildPos.push_back(c ? c->transform().position() : eng::Vec3{});
    picker_.Attach(numberTxt.get());
    picker_.BindButtons(nextBtn.get(), preBtn.get(), clearBtn.get(), true);
    if (okBtn) okBtn->onClick.RemoveAllListeners();
    levelkit::OnClick(okBtn.get(), [this] {
      if (AnyCatMoved() && numberResult() == numCats)
        RightAnswer();
      else
        WrongAnswer();
    });
  }

 private:
  bool AnyCatMoved() const {
    for (size_t i = 0; i < catChilds.size() && i < remeberCatChildPos.size(); ++i) {
      if (!catChilds[i]) continue;
      const eng::Vec3 p = catChilds[i]->transform().position(), s = remeberCatChildPos[i];
      if (p.x != s.x || p.y != s.y || p.z != s.z) return true;
    }
    return false;
  }

  levelkit::NumberPicker picker_;
};
QV_REGISTER_COMPONENT(Level_91);

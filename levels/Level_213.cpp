// Level 213: light up the tree. It takes three buttons held at once, and two of them hide under
// the gifts. Lifting a finger with fewer held is wrong and the gifts go back in place.
#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/kit/Hold.h"

class Level_213 : public BaseLevel {
  QV_COMPONENT(Level_213)
 public:
  bool _hold1 = false, _hold2 = false, _hold3 = false;
  int countClick = 0;
  bool isEnd = false;
  eng::Ref<eng::Image> imgLight;
  std::string spLight;
  std::vector<eng::Ref<eng::GameObject>> lsTFObject;
  std::vector<eng::Vec3> lsPos;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, imgLight, spLight, lsTFObject);
    areas_.DescribeAreas(f, "OnPointDown", "OnPointUp", [this](levelkit::HoldAll::Verdict v) {
      Mirror();
      if (v == levelkit::HoldAll::Verdict::Right) {
        isEnd = true;
        RightAnswer();
      } else {
        WrongAnswer();
      }
    });
  }

  void WrongAnswer() override {
    for (size_t i = 0; i < lsTFObject.size() && i < lsPos.size(); ++i)
      if (lsTFObject[i]) lsTFObject[i]->transform().SetPosition(lsPos[i]);
    BaseLevel::WrongAnswer();
  }

  void RightAnswer() override {
    // The picture keeps its frame: an emoji's own size is a small glyph.
    if (imgLight) imgLight->SetSprite(spLight);
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    _hold1 = _hold2 = _hold3 = isEnd = false;
    countClick = 0;
    lsPos.clear();
    for (auto& o : lsTFObject) lsPos.push_back(o ? o->transform().position() : eng::Vec3{});
  }

  void Update() override { Mirror(); }

 private:
  void Mirror() {
    _hold1 = areas_.held(1), _hold2 = areas_.held(2), _hold3 = areas_.held(3);
    countClick = areas_.count();
  }

  levelkit::HoldAll areas_{3};
};
QV_REGISTER_COMPONENT(Level_213);

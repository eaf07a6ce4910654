// Level 6: get rid of the square. Tapping a shape is wrong; dragging the square off the play area
// is right.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"

class Level_6 : public BaseLevel {
  QV_COMPONENT(Level_6)
 public:
  eng::Ref<eng::Button> theSquare, theTriangle, theCircle, theStar, theCapsual;
  eng::Ref<eng::GameObject> tranformTheSquare;  // taken from theSquare at start

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theSquare", theSquare);
    f.Field("theTriangle", theTriangle);
    f.Field("theCircle", theCircle);
    f.Field("theStar", theStar);
    f.Field("theCapsual", theCapsual);
    f.Method("ChechAnswer", [this] { ChechAnswer(); });
  }

  // Right as soon as an edge of the square is past an edge of the play area (strictly).
  void ChechAnswer() {
    if (solved_ || !tranformTheSquare) return;
    auto bounds = levelkit::ReadPlayBounds();
    if (!bounds) return;
    auto [p, size] = levelkit::BoxOf(tranformTheSquare.get());
    const float w = size.x, h = size.y;
    if (p.x - w * 0.5f < bounds->left || p.x + w * 0.5f > bounds->right ||
        p.y + h * 0.5f > bounds->top || p.y - h * 0.5f < bounds->bottom) {
      // The drag events keep coming after the square left; the level answers once.
      solved_ = true;
      RightAnswer();
    }
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (auto* shape : {&theSquare, &theTriangle, &theCircle, &theCapsual, &theStar})
      levelkit::OnClick(shape->get(), [this] { WrongAnswer(); });
    tranformTheSquare.Reset(theSquare ? theSquare->gameObject() : nullptr);
  }

 private:
  bool solved_ = false;
};
QV_REGISTER_COMPONENT(Level_6);

// Level 244: the clear-sky rule right on its edge (a cloud exactly 300 from the middle is aside),
// which a drag cannot place exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "core/BaseLevel.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/unit/LevelTestFixture.h"

using namespace eng;

namespace {

class Level244 : public qvtest::LevelScene {
 protected:
  // Rain, tree and green question, as the player would bring them about.
  void DoSteps(BaseLevel& level) {
    GameObject* cloud1 = Obj(level, "dragCloud1");
    GameObject* cloud2 = Obj(level, "dragCloud2");
    cloud1->transform().SetPosition(cloud2->transform().position());
    Seconds(1.2f);
    Obj(level, "dragTK")->transform().SetPosition(Obj(level, "viewCo")->transform().position());
    Frames(1);
    ASSERT_TRUE(level.txtQuestion);
    Obj(level, "dragSon")->transform().SetPosition(level.txtQuestion->transform().position());
    Frames(1);
  }
};

TEST_F(Level244, CloudsCountAsideFrom300Out) {
  struct Case {
    float x1, x2;
    bool solved;
  };
  const Case cases[] = {
      {-300, 300, true},     {300, -300, true},     {-340, 340, true},
      {-299.5f, 300, false}, {-300, 299.5f, false}, {0, 320, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << ", " << c.x2);
    BaseLevel& level = Start(244);
    DoSteps(level);
    for (auto [name, x] : {std::pair{"dragCloud1", c.x1}, std::pair{"dragCloud2", c.x2}}) {
      Transform& t = Obj(level, name)->transform();
      t.SetLocalPosition(Vec2{x, t.localPosition().y});
    }
    Call(level, "CheckAnswer");
    Seconds(2.5f);
    EXPECT_EQ(level.completed(), c.solved);
    if (c.solved) {
      EXPECT_GT(std::abs(Obj(level, "dragCloud1")->transform().localPosition().x), 900);
    }
  }
}

}  // namespace

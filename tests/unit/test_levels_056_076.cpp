// Levels 56 to 76 on the main scene: the exact edges their play scripts cannot reach (drops
// exactly on a distance, several eggs on the skip icon at once, weapon names out of range).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/unit/LevelTestFixture.h"

using namespace eng;

namespace {

class Levels56To76 : public qvtest::LevelScene {
 protected:
  static void PlaceAt(GameObject* go, const GameObject* on, Vec2 offsetWorld = {}) {
    Vec3 p = on->transform().position();
    go->transform().SetPosition(Vec3{p.x + offsetWorld.x, p.y + offsetWorld.y, p.z});
  }
};

// The wig goes in within 0.6 world units of the suitcase's centre, ends included.
TEST_F(Levels56To76, Level63TheHairGoesInAtMostTheDistanceFromTheSuitcase) {
  struct Case {
    float dx;
    bool packed;
  } cases[] = {{0.6f, true}, {0.61f, false}, {0, true}};
  for (const Case& c : cases) {
    BaseLevel& level = Start(63);
    GameObject* hair = Obj(level, "transformHair");
    PlaceAt(hair, Obj(level, "theVali"), {c.dx, 0});
    Call(level, "EndDrag");
    EXPECT_EQ(level.rightAnswered(), c.packed) << c.dx;
    EXPECT_EQ(level.wrongAmount, c.packed ? 0 : 1) << c.dx;
  }
}

// A weapon is known by its name; a number with no weapon behind it is no weapon, not a crash.
TEST_F(Levels56To76, Level70WeaponNamesOutsideTheWeaponsAreIgnored) {
  for (const char* name : {"3", "-1", "99999999999", "1.5", ""}) {
    BaseLevel& level = Start(70);
    GameObject* weapon = Obj(level, "2");
    weapon->SetName(name);
    PlaceAt(weapon, Obj(level, "theWrongs_0"));
    Call(level, "EndDrag", weapon);
    EXPECT_EQ(level.wrongAmount, 0) << name;
    EXPECT_TRUE(weapon->activeSelf()) << name;
    EXPECT_FALSE(Obj(level, "theWeapons_2")->activeSelf()) << name;
  }
}

// Eggs all lying on the skip icon at the check crack, but one is always left to tap.
TEST_F(Levels56To76, Level71TheCheckNeverCracksTheLastEgg) {
  BaseLevel& level = Start(71);
  GameObject* icon = nullptr;
  for (GameObject* g : world_->FindWithTag("ImageKeySkipTop")) icon = g;
  ASSERT_NE(icon, nullptr);
  for (int i = 0; i < 4; ++i) PlaceAt(Obj(level, ("btBall_" + std::to_string(i)).c_str()), icon);
  auto whole = [&] {
    std::vector<GameObject*> left;
    for (int i = 0; i < 4; ++i)
      if (GameObject* egg = Obj(level, ("btBall_" + std::to_string(i)).c_str()); egg->activeSelf())
        left.push_back(egg);
    return left;
  };
  Call(level, "CheckAnswer");
  Seconds(0.6f);
  ASSERT_EQ(whole().size(), 1u);
  Call(level, "CheckAnswer");
  Seconds(0.6f);
  ASSERT_EQ(whole().size(), 1u);
  // The one left is the answer.
  whole()[0]->GetComponent<Button>()->Press();
  EXPECT_TRUE(level.rightAnswered());
  EXPECT_EQ(level.wrongAmount, 0);
}

}  // namespace

// Levels 150 to 175: the device-volume service's arithmetic and the edges the play scripts
// cannot reach through input (a stamp touching two things at once, a cloud exactly 1.5 away,
// the level object a reset replaces).
#include <gtest/gtest.h>

#include <string>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "services/AndroidNativeVolumeService.h"
#include "tests/unit/LevelTestFixture.h"

using namespace eng;

namespace {

// The main scene booted; levels start as level select starts them.
class Levels150To175 : public qvtest::LevelScene {
 protected:
  StandInVolume& Volume() { return *Platform::Get().standInVolume(); }
};

// A share of full is asked for; the step is its whole part of the maximum. The old call with
// 100 meant "full", and a device with no steps reads silent instead of dividing by zero.
TEST_F(Levels150To175, VolumeServiceSetsSharesOfFullAndReadsThemBack) {
  struct Case {
    int max;
    float share;
    int step;
    float read;
  } const cases[] = {
      {15, 1, 15, 1}, {15, 100, 15, 1},    {15, 0.5f, 7, 7 / 15.f},
      {15, -1, 0, 0}, {10, 0.5f, 5, 0.5f}, {0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    Volume().SetMax(c.max);
    AndroidNativeVolumeService::SetSystemVolume(c.share);
    EXPECT_EQ(Volume().Volume(), c.step) << c.max << " steps, share " << c.share;
    EXPECT_FLOAT_EQ(AndroidNativeVolumeService::GetSystemVolume(), c.read) << c.max;
    EXPECT_EQ(AndroidNativeVolumeService::GetDeviceMaxVolume(), c.max);
  }
}

TEST_F(Levels150To175, VolumeServiceShowsThePanelWhenItSetsTheVolume) {
  const int before = Volume().panelsShown();
  AndroidNativeVolumeService::SetSystemVolume(1);
  EXPECT_EQ(Volume().panelsShown(), before + 1);
}

// The stamp is judged when it ends: touching the cockroach and a wrong thing in one stamp is
// not a win, and the level goes on; a clean stamp after it wins.
TEST_F(Levels150To175, Level175StampOnTheCockroachAndTheLadybugAtOnceDoesNotWin) {
  BaseLevel& level = Start(175);
  GameObject* foot = Obj(level, "tfFoot");
  GameObject* ladybug = Obj(level, "ladybug");
  GameObject* roach = Obj(level, "imgGian");
  ASSERT_TRUE(foot && ladybug && roach);
  ladybug->transform().SetLocalPosition(Vec2{170, -200});  // beside the cockroach at 220

  auto stampAt = [&](float x) {
    foot->transform().SetLocalPosition(Vec2{x, 170});
    world_->Get<Input>().feed().PointerDown(0, {360, 1000});
    Frames(1);
    world_->Get<Input>().feed().PointerUp(0, {360, 1000});
    Frames(40);  // 0.25 s down, 0.25 s up
  };
  stampAt(200);
  EXPECT_EQ(level.wrongAmount, 1);
  EXPECT_FALSE(level.rightAnswered());

  ladybug->transform().SetLocalPosition(Vec2{0, -200});
  stampAt(225);
  EXPECT_TRUE(level.rightAnswered());
  EXPECT_EQ(level.wrongAmount, 1);
}

// Every cloud at least 1.5 world units from the sun clears it: exactly 1.5 counts.
TEST_F(Levels150To175, Level151CloudExactlyOneAndAHalfAwayIsClear) {
  BaseLevel& level = Start(151);
  GameObject* sun = Obj(level, "sun");
  ASSERT_NE(sun, nullptr);
  const Vec3 s = sun->transform().position();
  const Vec2 offsets[] = {{1.5f, 0}, {-1.5f, 0}, {0, 2}};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "clouds_" + std::to_string(i);
    GameObject* cloud = Obj(level, name.c_str());
    ASSERT_NE(cloud, nullptr);
    cloud->transform().SetPosition(Vec3{s.x + offsets[i].x, s.y + offsets[i].y, s.z});
  }
  Frames(72);  // the rain empties over 1 s, then the answer
  EXPECT_TRUE(level.rightAnswered());
}

// Left alone, the boat reaches the rocks after 5 s: a wrong answer that starts the level again.
TEST_F(Levels150To175, Level163BoatLeftAloneHitsTheRocksAndTheLevelStartsAgain) {
  BaseLevel& first = Start(163);
  const eng::ObjectId before = first.gameObject()->id();
  Seconds(4.9f);
  ASSERT_EQ(GameController::Instance()->currentLevel->gameObject()->id(), before);
  Seconds(0.3f);
  BaseLevel* now = GameController::Instance()->currentLevel.get();
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now->gameObject()->id(), before);
  EXPECT_FALSE(now->rightAnswered());
}

}  // namespace

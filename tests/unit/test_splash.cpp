// The splash and its way to the main scene: the timed path without an app-open ad, the wait
// while an ad is up, and the background load once it ends.
#include <gtest/gtest.h>

#include <memory>

#include "core/Config2.h"
#include "core/GameController.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "services/AppOpenAdManager.h"
#include "shell/SceneFlow.h"
#include "shell/Spash.h"
#include "tests/unit/TestSupport.h"

using namespace eng;

namespace {

constexpr float kDt = 1 / 60.f;

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Singleton<PreferenceStore>() = &store_;
    ads_ = platform_.scriptedAds();
  }
  void TearDown() override { world_.Singleton<PreferenceStore>() = nullptr; }

  Spash* Boot() {
    EXPECT_TRUE(BootApp(world_, false));
    return world_.FindObjectOfType<Spash>();
  }
  // Steps frames until `seconds` of time have passed since the world began.
  void RunTo(double seconds) {
    while (world_.time().time + 1e-6 < seconds) world_.Step(kDt);
  }
  // Time since the world began at which the main scene started (-1: not within `limit`).
  double RunUntilMainScene(double limit) {
    while (world_.time().time < limit) {
      world_.Step(kDt);
      if (MainSceneStarted(world_)) return world_.time().time;
    }
    return -1;
  }

  qvtest::ScratchDir dir_;
  qvtest::LogCapture log_;
  PreferenceStore store_{dir_.File("preferences.db")};
  World world_;
  World::Scope scope_{world_};
  Platform& platform_ = Platform::Install(world_, Platform::Scripted());
  ScriptedAdNetwork* ads_ = nullptr;
};

TEST_F(SplashTest, WithoutAnAdTheMainSceneComesAfterFourPointTwoSeconds) {
  ads_->appOpenMode = AppOpenMode::Missing;
  Spash* splash = Boot();
  ASSERT_NE(splash, nullptr);
  EXPECT_FLOAT_EQ(splash->value(), 0.05f);
  RunTo(1.5);
  EXPECT_NEAR(splash->value(), 0.5f, 0.01f);
  EXPECT_EQ(splash->loadingTxt->text, ".");  // the seventh change, at 1.4 s
  RunTo(3.05);
  EXPECT_NEAR(splash->value(), 1.0f, 0.02f);
  EXPECT_EQ(GameController::Instance(), nullptr);
  const double started = RunUntilMainScene(10);
  EXPECT_NEAR(started, 4.2 + kDt, 2.5 * kDt);
  EXPECT_NE(GameController::Instance(), nullptr);
  EXPECT_EQ(world_.FindObjectOfType<Spash>(true), nullptr);  // the splash has gone
}

TEST_F(SplashTest, DotsCycleOneToThreeEveryFifthOfASecond) {
  ads_->appOpenMode = AppOpenMode::Missing;
  Spash* splash = Boot();
  const char* expected[] = {"", ".", "..", "...", ".", ".."};
  for (int step = 0; step < 6; ++step) {
    RunTo(0.2 * step + 0.1);
    EXPECT_EQ(splash->loadingTxt->text, expected[step]) << "at " << world_.time().time;
  }
}

TEST_F(SplashTest, AnAdHoldsTheBarThenTheLoadFillsItFromPointFour) {
  // The test shows the ad itself at 1 s, and it stays up until 20 s.
  Config2::Get().OpenAdFirstShow = false;
  ads_->appOpenSeconds = 19;
  Spash* splash = Boot();
  RunTo(1.0);
  ASSERT_TRUE(AppOpenAdManager::Instance().ShowAdIfAvailable());
  RunTo(10);
  EXPECT_NEAR(splash->value(), 1.0f / 3.0f, 0.01f);
  EXPECT_FALSE(MainSceneStarted(world_));
  RunTo(20.0 + 2 * kDt);
  EXPECT_TRUE(splash->update);
  EXPECT_GE(splash->value(), 0.4f);
  EXPECT_LT(splash->value(), 0.43f);
  const double started = RunUntilMainScene(30);
  // From 0.4 at 0.5 a second: 1.2 s after the ad went.
  EXPECT_NEAR(started, 21.2, 0.1);
}

TEST_F(SplashTest, AnAdThatClosesAtOnceCutsTheSplashShort) {
  Boot();
  const double started = RunUntilMainScene(10);
  EXPECT_GT(started, 1.2);
  EXPECT_LT(started, 1.7);
  EXPECT_EQ(ads_->appOpenShows, 1);
  EXPECT_GE(log_.Count(LogLevel::Info, {"Closed app open ad"}), 1);
}

TEST_F(SplashTest, AnAdThatFailsToShowAlsoLoadsInTheBackground) {
  ads_->appOpenMode = AppOpenMode::FailToPresent;
  Config2::Get().OpenAdFirstShow = false;
  Spash* splash = Boot();
  RunTo(0.5);
  // The ad was never loaded in this mode; pretend one was, so the show is tried and fails.
  AppOpenAdManager::Instance().ad = AppOpenAdManager::LoadedAd{};
  AppOpenAdManager::Instance().loadTime = platform_.deviceClock->UtcNow();
  ASSERT_TRUE(AppOpenAdManager::Instance().ShowAdIfAvailable());
  world_.Step(kDt);
  world_.Step(kDt);
  EXPECT_TRUE(splash->update);
  EXPECT_NEAR(RunUntilMainScene(5), 0.5 + 1.2, 0.1);
}

TEST_F(SplashTest, AnAdEventAfterTheMainSceneReachesNothing) {
  ads_->appOpenMode = AppOpenMode::Missing;
  Boot();
  ASSERT_GT(RunUntilMainScene(10), 0);
  world_.Step(kDt);
  AppOpenAdManager& m = AppOpenAdManager::Instance();
  EXPECT_FALSE(m.ClosedAd || m.FailedShowAd || m.ShowedAd);
  GameController* gc = GameController::Instance();
  // A late ad shown and closed changes nothing about the running scene.
  ads_->appOpenMode = AppOpenMode::Ready;
  m.ad = AppOpenAdManager::LoadedAd{};
  m.loadTime = platform_.deviceClock->UtcNow();
  ASSERT_TRUE(m.ShowAdIfAvailable());
  for (int i = 0; i < 5; ++i) world_.Step(kDt);
  EXPECT_EQ(GameController::Instance(), gc);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(SplashTest, HeadlessBootReturnsOnceTheMainSceneHasStarted) {
  EXPECT_TRUE(BootApp(world_, true));
  EXPECT_TRUE(MainSceneStarted(world_));
  EXPECT_LT(world_.time().time, 2.0);
  ASSERT_NE(GameController::Instance(), nullptr);
}

}  // namespace

// Hundreds of level switches across the whole catalogue leave nothing behind: the world's live
// objects, timers, routines, tweens, bus listeners, physics bodies, run-time pictures and the
// renderer's textures are the same after three passes as after one.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/LevelStart.h"
#include "core/EventDispatcher.h"
#include "engine/audio/AudioMixer.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Sprites.h"
#include "engine/time/Routine.h"
#include "engine/time/Timers.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiDrawList.h"
#include "tests/unit/MainSceneFixture.h"

namespace qvtest {
namespace {

struct LiveCounts {
  size_t objects = 0, timers = 0, routines = 0, tweens = 0, listeners = 0, storedCallbacks = 0,
         bodies = 0, voices = 0, runtimeTextures = 0, rendererTextures = 0;
  bool operator==(const LiveCounts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LiveCounts& c) {
  return os << "objects " << c.objects << ", timers " << c.timers << ", routines " << c.routines
            << ", tweens " << c.tweens << ", listeners " << c.listeners << " (" << c.storedCallbacks
            << " stored), bodies " << c.bodies << ", voices " << c.voices << ", run-time pictures "
            << c.runtimeTextures << ", renderer textures " << c.rendererTextures;
}

class LevelSwitchLeaks : public MainScene {
 protected:
  // Small pictures: the cache keys and their lifetimes are what matter here, not the pixels.
  eng::OffscreenTarget target_{90, 160};
  int draws_ = 0;  // the renderer's frame number: it drops unused pictures every 30th

  void Draw() {
    eng::DrawList list;
    eng::BuildDrawList(*world_, list);
    target_.Render(list);
    ++draws_;
  }
  void Start(int level) {
    ASSERT_TRUE(app::StartLevelFromSelect(*world_, level));
    Frames(2);
    Draw();
  }
  void Pass(const std::vector<int>& levels) {
    for (int level : levels) Start(level);
  }
  // The same level at the same frame since its start, long enough for the renderer to let go of
  // every picture the earlier levels drew.
  LiveCounts Settle(int level) {
    while (draws_ % 30 != 0) Draw();  // both snapshots at the same point of the eviction cycle
    Start(level);
    for (int i = 0; i < 130; ++i) {
      Frames(1);
      Draw();
    }
    World& w = *world_;
    LiveCounts c;
    c.objects = w.objectCount();
    c.timers = w.Get<eng::TimerManager>().count();
    c.routines = w.Get<eng::RoutineScheduler>().count();
    c.tweens = w.Get<eng::TweenManager>().count();
    if (EventDispatcher* bus = EventDispatcher::Instance()) {
      c.listeners = bus->ListenerCount();
      c.storedCallbacks = bus->StoredCallbackCount();
    }
    c.bodies = w.Get<eng::PhysicsWorld2D>().bodyCount();
    c.voices = w.Get<eng::AudioMixer>().voiceCount();
    c.runtimeTextures = eng::RuntimeTextures::Count();
    c.rendererTextures = target_.renderer()->stats().cached;
    return c;
  }
};

TEST_F(LevelSwitchLeaks, ThreePassesOverTheCatalogueKeepEveryCount) {
  Boot();
  ASSERT_TRUE(target_.ok());
  const std::vector<int> levels = app::CatalogueLevels(*world_);
  ASSERT_GE(levels.size(), 20u);
  const int reference = levels.front();

  Pass(levels);  // every popup pool, template and font size met once
  const LiveCounts afterOne = Settle(reference);
  Pass(levels);
  Pass(levels);
  const LiveCounts afterThree = Settle(reference);

  EXPECT_GE(3 * levels.size(), 500u) << "fewer switches than the check is meant to cover";
  EXPECT_EQ(afterThree, afterOne) << "after " << levels.size() + 1 << " starts: " << afterOne
                                  << "\nafter " << 3 * levels.size() + 2 << ": " << afterThree;
  EXPECT_GT(afterOne.objects, 0u);
  EXPECT_GT(afterOne.rendererTextures, 0u);
}

}  // namespace
}  // namespace qvtest

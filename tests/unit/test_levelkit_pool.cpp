/*
 * Takes copies of a hidden prototype from a pool, gives them back and checks that they are reused.
 * Get hands out a released copy if there is one and makes a new one otherwise; Release hides it
 * again. The pool also has to cope with copies, or the prototype itself, being destroyed from
 * outside.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "levels/kit/Pool.h"
#include "tests/unit/LevelKitFixture.h"

using namespace eng;

namespace {

struct PoolTest : qvtest::KitScene {
  GameObject* proto = Box("tickV", {30, 40});
  void SetUp() override {
    proto->GetComponent<Image>()->sprite = "emoji:✅";
    // The prototype is hidden, so a copy that shows must have been switched on by the pool.
    proto->SetActive(false);
    Step();
  }
};

TEST_F(PoolTest, CopiesAreShownPlacedAsThePrototypeAndRecycled) {
  levelkit::Pool pool(proto);
  int created = 0;
  pool.onCreate = [&](GameObject*) { ++created; };
  GameObject* a = pool.Get();
  GameObject* b = pool.Get();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(a, proto);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_FALSE(proto->activeSelf());
  EXPECT_EQ(a->parent(), level);
  EXPECT_EQ(a->GetComponent<Image>()->sprite, "emoji:✅");
  EXPECT_EQ(pool.inUse(), 2);

  // Moved away before its release, to prove that the next Get puts it back at the prototype's x of
  // 30.
  a->transform().SetLocalPosition(Vec2{-500, 0});
  pool.Release(a);
  pool.Release(a);  // twice is once
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.inUse(), 1);
  EXPECT_EQ(pool.Get(), a);  // recycled, back at the prototype's place
  EXPECT_EQ(a->transform().localPosition().x, 30);
  // Three Gets but only two copies made, and onCreate ran only for those two.
  EXPECT_EQ(pool.made(), 2);
  EXPECT_EQ(created, 2);

  pool.ReleaseAll();
  EXPECT_EQ(pool.inUse(), 0);
}

TEST_F(PoolTest, DestroyedCopiesAreNotHandedOutAgainAndEverythingGoesWithTheLevel) {
  GameObject* item = Box("item", {0, 0});
  // The second argument is the parent for the copies; without it they go beside the prototype.
  levelkit::Pool pool(proto, item);
  GameObject* a = pool.Get();
  EXPECT_EQ(a->parent(), item);
  pool.Release(a);
  // Destroyed while waiting in the pool, so the next Get must pass over it and make a second copy.
  w.Destroy(a);
  Step();
  GameObject* b = pool.Get();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(pool.made(), 2);

  // The reference turns null once its object is destroyed, where a plain pointer would dangle.
  Ref<GameObject> kept(b);
  w.Destroy(level);
  Step();
  EXPECT_EQ(kept.get(), nullptr);
  EXPECT_EQ(pool.inUse(), 0);
  EXPECT_EQ(pool.Get(), nullptr);  // the prototype went too
  EXPECT_EQ(log.Count(LogLevel::Error, {"Pool", "no prototype"}), 1);
}

TEST_F(PoolTest, AForeignObjectIsRefused) {
  levelkit::Pool pool(proto);
  GameObject* stranger = Box("stranger", {0, 0});
  // An object the pool did not make is left active, and the mistake is logged with its name.
  pool.Release(stranger);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(log.Count(LogLevel::Error, {"Pool", "stranger", "not a copy"}), 1);
}

}  // namespace

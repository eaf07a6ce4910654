// Fading and tinting pictures: the end value after the time, the colour kept by a fade, and a
// picture destroyed mid-way ends its tween quietly.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "levels/kit/GraphicTween.h"
#include "tests/unit/KitSceneFixture.h"

namespace {

struct GraphicTweenTest : qvtest::MainKitScene {};

TEST_F(GraphicTweenTest, FadeAndTintReachTheirEndAndCallBackOnce) {
  struct Case {
    const char* what;
    bool tint;
    eng::Color start, expected;
  } cases[] = {
      {"fade keeps the colour", false, {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 0}},
      {"tint to opaque white", true, {1, 0, 0, 0}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewRoot();
    auto* img = Box("pic", {0, 0})->GetComponent<eng::Image>();
    img->color = c.start;
    int done = 0;
    (c.tint ? levelkit::TintGraphic(img, {1, 1, 1, 1}, 0.5f) : levelkit::FadeGraphic(img, 0, 0.5f))
        .OnComplete([&] { ++done; });
    Frames(15);  // a quarter second: half way
    EXPECT_EQ(done, 0);
    EXPECT_GT(img->color.a, 0.05f);  // part way (the default ease runs ahead)
    EXPECT_LT(img->color.a, 0.95f);
    Frames(20);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(img->color.r, c.expected.r, 1e-4);
    EXPECT_NEAR(img->color.g, c.expected.g, 1e-4);
    EXPECT_NEAR(img->color.b, c.expected.b, 1e-4);
    EXPECT_NEAR(img->color.a, c.expected.a, 1e-4);
  }
}

TEST_F(GraphicTweenTest, APictureGoneMidWayEndsItsFade) {
  auto* img = Box("pic", {0, 0})->GetComponent<eng::Image>();
  int done = 0;
  levelkit::FadeGraphic(img, 0, 0.5f).OnComplete([&] { ++done; });
  Frames(10);
  world_->Destroy(img->gameObject());
  Frames(40);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(levelkit::FadeGraphic(nullptr, 0, 0.5f).IsActive(), false);
}

}  // namespace

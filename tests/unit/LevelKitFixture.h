#pragma once
// A world with the main camera and a play canvas drawn by it, as the game has, a level object
// on the canvas, and pointer input fed through the world's Input (canvas units; the headless
// screen is the canvas, 100 canvas units are 1 world unit).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/unit/TestSupport.h"

namespace qvtest {

struct KitScene : ::testing::Test {
  static constexpr float kDt = 1 / 60.f;
  LogCapture log;
  eng::World w;
  eng::World::Scope scope{w};
  eng::Camera* cam = eng::Camera::CreateMain(w);
  eng::GameObject* canvas = MakeCanvas();
  eng::GameObject* level = w.CreateObject("Level", canvas);

  eng::GameObject* MakeCanvas() {
    eng::GameObject* go = w.CreateObject("Canvas");
    go->AddComponent<eng::Canvas>()->SetWorldCamera(cam);
    return go;
  }
  // An image under the level (or `parent`), in canvas units.
  eng::GameObject* Box(const char* name, eng::Vec2 pos, eng::Vec2 size = {100, 100},
                       eng::GameObject* parent = nullptr) {
    eng::GameObject* go = w.CreateObject(name, parent ? parent : level);
    go->transform().SetLocalPosition(pos);
    go->transform().SetSizeDelta(size);
    go->AddComponent<eng::Image>();
    return go;
  }
  static eng::Vec2 S(eng::Vec2 c) { return c + eng::Vec2{360, 640}; }
  eng::InputFeed& feed() { return w.Get<eng::Input>().feed(); }
  void Down(eng::Vec2 c, int id = 0) { feed().PointerDown(id, S(c)); }
  void Move(eng::Vec2 c, int id = 0) { feed().PointerMove(id, S(c)); }
  void Up(eng::Vec2 c, int id = 0) { feed().PointerUp(id, S(c)); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) w.Step(kDt);
  }
  void RunFor(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt))); }
  // Presses at `from`, passes the drag threshold, goes to `to` and holds there.
  void DragTo(eng::Vec2 from, eng::Vec2 to) {
    Down(from);
    Step();
    Move(from + eng::Vec2{40, 0});
    Step();
    Move(to);
    Step();
  }
  void Drop(eng::Vec2 at) {
    Up(at);
    Step();
  }
};

inline void ExpectNear2(eng::Vec2 got, eng::Vec2 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

}  // namespace qvtest

#pragma once
// The main scene booted, with the few steps level tests share: start a level as level select
// does, find one of its objects, call one of its template methods.
#include <gtest/gtest.h>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/scene/Fields.h"
#include "tests/unit/MainSceneFixture.h"

namespace qvtest {

class LevelScene : public MainScene {
 protected:
  void SetUp() override {
    MainScene::SetUp();
    Boot();
  }
  BaseLevel& Start(int n) {
    GameController* gc = GameController::Instance();
    EXPECT_NE(gc, nullptr);
    if (!DataManager::GetLevelUnlocked(n)) DataManager::SetLevelUnlocked(n);
    gc->StartLevel(n);
    Frames(1);
    BaseLevel* level = gc->currentLevel.get();
    EXPECT_NE(level, nullptr);
    return *level;
  }
  static eng::GameObject* Obj(BaseLevel& level, const char* name) {
    eng::GameObject* go = level.gameObject()->FindDeep(name);
    EXPECT_NE(go, nullptr) << name;
    return go;
  }
  static void Call(BaseLevel& level, const char* method, eng::GameObject* arg = nullptr) {
    eng::Fields f;
    level.Describe(f);
    const eng::MethodDesc* m = f.FindMethod(method);
    ASSERT_NE(m, nullptr) << method;
    eng::EventArg a;
    if (arg) {
      a.kind = eng::EventArg::Kind::Object;
      a.obj = arg;
    }
    m->call(a);
  }
};

}  // namespace qvtest

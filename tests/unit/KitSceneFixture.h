#pragma once
// The main scene with an empty riddle root where a level goes, and the player's input: taps on
// objects, typing, time passing frame by frame. The level-kit tests build small riddles on it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/BaseLevel.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/GameLinks.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/unit/MainSceneFixture.h"

namespace qvtest {

class MainKitScene : public MainScene {
 protected:
  void SetUp() override {
    MainScene::SetUp();
    Boot();
    gc_ = GameController::Instance();
    ASSERT_NE(gc_, nullptr);
    // Into play as level select does, then the level makes room for the riddle under test.
    gc_->StartLevel(1);
    Frames(1);
    if (BaseLevel* level = gc_->currentLevel.get()) world_->Destroy(level->gameObject());
    NewRoot();
    Frames(1);
  }

  // Starts level n as level select does (unlocking it first).
  BaseLevel* PlayLevel(int n) {
    if (!DataManager::GetLevelUnlocked(n)) DataManager::SetLevelUnlocked(n);
    gc_->StartLevel(n);
    Frames(1);
    return gc_->currentLevel.get();
  }
  // A fresh riddle root where the game puts levels (the previous one goes).
  eng::GameObject* NewRoot() {
    if (root_level_) world_->Destroy(root_level_);
    root_level_ = world_->CreateObject("Riddle", gamelinks::LevelParent(*gc_));
    root_level_->transform().SetSizeDelta({720, 1280});
    return root_level_;
  }
  eng::GameObject* Box(const char* name, eng::Vec2 pos, eng::Vec2 size = {120, 100}) {
    eng::GameObject* go = world_->CreateObject(name, root_level_);
    go->transform().SetLocalPosition(pos);
    go->transform().SetSizeDelta(size);
    go->AddComponent<eng::Image>();
    return go;
  }
  eng::Button* ButtonAt(const char* name, eng::Vec2 pos) {
    return Box(name, pos)->AddComponent<eng::Button>();
  }
  eng::Text* TextAt(const char* name, eng::Vec2 pos) {
    eng::GameObject* go = world_->CreateObject(name, root_level_);
    go->transform().SetLocalPosition(pos);
    go->transform().SetSizeDelta({200, 80});
    return go->AddComponent<eng::Text>();
  }
  eng::InputField* FieldAt(const char* name, eng::Vec2 pos) {
    return Box(name, pos, {300, 100})->AddComponent<eng::InputField>();
  }

  // Canvas position of an object under the level parent (the riddle root or a real level).
  eng::Vec2 At(const eng::GameObject* go) const {
    const eng::GameObject* parent = gamelinks::LevelParent(*gc_);
    eng::Vec2 p{};
    for (const eng::Transform* t = &go->transform(); t && t->gameObject() != parent;
         t = t->parent())
      p += t->localPosition().xy();
    return p;
  }
  static eng::Vec2 Screen(eng::Vec2 canvas) { return canvas + eng::Vec2{360, 640}; }
  eng::InputFeed& feed() { return world_->Get<eng::Input>().feed(); }
  void Press(int finger, const eng::GameObject* go) { feed().PointerDown(finger, Screen(At(go))); }
  void Release(int finger) { feed().PointerUp(finger); }
  void MoveTo(int finger, eng::Vec2 canvas) { feed().PointerMove(finger, Screen(canvas)); }
  void Tap(const eng::GameObject* go) {
    Press(0, go);
    Frames(1);
    Release(0);
    Frames(1);
  }
  void Tap(const eng::Component* c) { Tap(c->gameObject()); }
  // Focuses the field with a tap and types `text` into it.
  void TypeInto(eng::InputField* field, std::string_view text) {
    Tap(field);
    feed().Text(text);
    Frames(1);
  }

  GameController* gc_ = nullptr;
  eng::GameObject* root_level_ = nullptr;
};

}  // namespace qvtest

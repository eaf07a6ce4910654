/*
 * Checks how a name from a play script is resolved to an object in the scene. Scopes are searched
 * in the order given, and within a scope a described field wins over an object that merely has
 * that name. List entries are reached by index, record fields by index and field name, and a
 * component reference leads to the object that carries it. Empty references and inactive objects
 * yield null unless another match exists.
 */
#include <gtest/gtest.h>

#include "app/play/ObjectFinder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

using namespace eng;
using app::play::FindScriptObject;

namespace {
struct Pipe {
  Ref<GameObject> pipeBtn;
  void Describe(Fields& f) { f.Field("pipeBtn", pipeBtn); }
};
struct Marker : Component {};
// Describe supplies the names the lookup matches, so each string must agree with the names used in
// the test.
struct Script : Component {
  Ref<GameObject> btOK;
  std::vector<Ref<GameObject>> moveCar;
  std::vector<Pipe> WaterPipes;
  Ref<Marker> theMarker;
  void Describe(Fields& f) override {
    f.Field("btOK", btOK);
    f.Field("moveCar", moveCar);
    f.Records("WaterPipes", WaterPipes);
    f.Field("theMarker", theMarker);
  }
};
}  // namespace

TEST(ScriptObjectNames, FieldsBeforeNamesAndScopesInOrder) {
  World w;
  GameObject* popup = w.CreateObject("HintPanel");
  GameObject* level = w.CreateObject("Level_3");
  GameObject* a = w.CreateObject("Confirm", level);
  GameObject* b = w.CreateObject("btOK", level);  // an object merely named like the field
  GameObject* car = w.CreateObject("Car", level);
  GameObject* pipe = w.CreateObject("P", level);
  GameObject* mark = w.CreateObject("M", level);
  mark->AddComponent<Marker>();
  auto* s = level->AddComponent<Script>();
  s->btOK = a;
  // Slot 0 is left empty on purpose: the index must still count it, so the car is moveCar_1 and
  // moveCar_0 finds nothing.
  s->moveCar = {Ref<GameObject>(), car};
  s->WaterPipes.resize(2);
  s->WaterPipes[1].pipeBtn = pipe;
  s->theMarker = mark->GetComponent<Marker>();
  GameObject* inPopup = w.CreateObject("Car", popup);

  std::vector<GameObject*> scopes{popup, level};
  EXPECT_EQ(FindScriptObject(scopes, "btOK"), a);
  EXPECT_EQ(FindScriptObject(scopes, "moveCar_1"), car);
  EXPECT_EQ(FindScriptObject(scopes, "moveCar_0"), nullptr);
  EXPECT_EQ(FindScriptObject(scopes, "WaterPipes_1_pipeBtn"), pipe);
  EXPECT_EQ(FindScriptObject(scopes, "WaterPipes_0_pipeBtn"), nullptr);
  EXPECT_EQ(FindScriptObject(scopes, "theMarker"), mark);
  EXPECT_EQ(FindScriptObject(scopes, "Car"), inPopup);  // the newer popup scope comes first
  EXPECT_EQ(FindScriptObject(scopes, "Level_3/Car"), car);
  EXPECT_EQ(FindScriptObject(scopes, "car"), nullptr);  // names are case-sensitive
  (void)b;

  inPopup->SetActive(false);
  EXPECT_EQ(FindScriptObject(scopes, "Car"), car);  // inactive objects do not count
  popup->SetActive(false);
  EXPECT_EQ(FindScriptObject(scopes, "HintPanel"), nullptr);
}

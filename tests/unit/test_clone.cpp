/*
 * Checks that CloneObject copies an object with its children, components and settings. References
 * to objects inside the copied part must lead to their copies, while references to anything
 * outside must stay as they were. The fixture builds Egg > Shell > Yolk with a separate object
 * next to Egg, and CloneProbe holds both sorts of reference in single fields, lists and records.
 * The probe also notes what Awake saw, which shows that the settings arrive before the component
 * wakes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/scene/Clone.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

using namespace eng;

namespace {

// Puts a reference inside a record, so redirecting has to reach into lists of records too.
struct CloneRec {
  int n = 0;
  Ref<GameObject> obj;
  void Describe(Fields& f) {
    f.Field("n", n);
    f.Field("obj", obj);
  }
};

// Every kind of field, and what Awake saw.
class CloneProbe : public Component {
  QV_COMPONENT(CloneProbe)
 public:
  int i = 0;
  float x = 0;
  std::string s;
  Vec3 v;
  std::vector<float> fs;
  Ref<GameObject> inner, outer;
  Ref<Image> img;
  std::vector<Ref<GameObject>> objs;
  std::vector<CloneRec> recs;
  // These two are left out of Describe on purpose of the test: they are not copied, so a clone
  // starts at -1 and 0 and shows its own waking, not the original's.
  int awakeSawI = -1;
  int awakes = 0;

  void Describe(Fields& f) override {
    f.Field("i", i);
    f.Field("x", x);
    f.Field("s", s);
    f.Field("v", v);
    f.Field("fs", fs);
    f.Field("inner", inner);
    f.Field("outer", outer);
    f.Field("img", img);
    f.Field("objs", objs);
    f.Records("recs", recs);
  }
  void Awake() override {
    awakeSawI = i;
    ++awakes;
  }
};
// Registration lets a clone create this component by its type; the class below goes without it.
QV_REGISTER_COMPONENT(CloneProbe);

// Not registered: a clone cannot make one.
class LocalOnly : public Component {};

struct CloneTest : ::testing::Test {
  qvtest::LogCapture log;
  World w;
  World::Scope scope{w};
  // Initialised in declaration order, so each parent must stand above the objects created under
  // it.
  GameObject* scene = w.CreateObject("Scene");
  GameObject* elsewhere = w.CreateObject("Elsewhere", scene);
  GameObject* proto = w.CreateObject("Egg", scene);
  GameObject* shell = w.CreateObject("Shell", proto);
  GameObject* yolk = w.CreateObject("Yolk", shell);
  CloneProbe* probe = proto->AddComponent<CloneProbe>();

  void SetUp() override {
    proto->SetTag("Egg");
    proto->SetLayer(8);
    proto->transform().SetLocalPosition(Vec3{1, 2, 3});
    proto->transform().SetLocalRotationZ(30);
    proto->transform().SetLocalScale(Vec3{2, -1, 1});
    proto->transform().SetSizeDelta({40, 50});
    yolk->AddComponent<Image>()->sprite = "emoji:🥚";
    // An inactive child two levels down must be copied as well and stay inactive.
    yolk->SetActive(false);
    probe->i = 7;
    probe->x = 1.5f;
    probe->s = "egg";
    probe->v = {1, 2, 3};
    probe->fs = {0.5f, 2};
    probe->inner = yolk;
    probe->outer = elsewhere;
    probe->img = yolk->GetComponent<Image>();
    // One reference inside the copied part and one outside, so a single list needs both
    // treatments; the records below do the same.
    probe->objs = {shell, elsewhere};
    probe->recs = {{1, yolk}, {2, elsewhere}};
    w.Step(1 / 60.f);
  }
};

TEST_F(CloneTest, CopiesTheSubtreeWithItsSettingsAndInnerReferencesPointAtTheCopy) {
  GameObject* copy = CloneObject(proto, elsewhere);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), elsewhere);
  EXPECT_EQ(copy->name(), "Egg");
  EXPECT_EQ(copy->tag(), "Egg");
  EXPECT_EQ(copy->layer(), 8);
  EXPECT_EQ(copy->transform().localPosition().y, 2);
  EXPECT_EQ(copy->transform().localEulerAngles().z, 30);
  EXPECT_EQ(copy->transform().localScale().y, -1);
  EXPECT_EQ(copy->transform().sizeDelta().y, 50);
  // The path lookup finds the yolk although it is inactive.
  GameObject* cYolk = copy->Find("Shell/Yolk");
  ASSERT_NE(cYolk, nullptr);
  EXPECT_FALSE(cYolk->activeSelf());
  ASSERT_NE(cYolk->GetComponent<Image>(), nullptr);
  EXPECT_EQ(cYolk->GetComponent<Image>()->sprite, "emoji:🥚");

  auto* c = copy->GetComponent<CloneProbe>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->i, 7);
  EXPECT_EQ(c->x, 1.5f);
  EXPECT_EQ(c->s, "egg");
  EXPECT_EQ(c->v.z, 3);
  EXPECT_EQ(c->fs, (std::vector<float>{0.5f, 2}));
  // Compares addresses: inner must lead to the new yolk and outer to the same object as before.
  EXPECT_EQ(c->inner.get(), cYolk);
  EXPECT_EQ(c->outer.get(), elsewhere);
  EXPECT_EQ(c->img.get(), cYolk->GetComponent<Image>());
  ASSERT_EQ(c->objs.size(), 2u);
  EXPECT_EQ(c->objs[0].get(), copy->Find("Shell"));
  EXPECT_EQ(c->objs[1].get(), elsewhere);
  ASSERT_EQ(c->recs.size(), 2u);
  EXPECT_EQ(c->recs[0].n, 1);
  EXPECT_EQ(c->recs[0].obj.get(), cYolk);
  EXPECT_EQ(c->recs[1].obj.get(), elsewhere);
  EXPECT_EQ(c->awakes, 1);
  EXPECT_EQ(c->awakeSawI, 7);  // Awake came after the settings

  // The original is untouched.
  EXPECT_EQ(probe->inner.get(), yolk);
  EXPECT_EQ(proto->parent(), scene);
}

TEST_F(CloneTest, AnInactiveOriginalGivesAnInactiveCopyThatWakesWhenShown) {
  proto->SetActive(false);
  GameObject* copy = CloneObject(proto, scene);
  auto* c = copy->GetComponent<CloneProbe>();
  EXPECT_FALSE(copy->activeSelf());
  // Awake waits until the copy is first shown, and by then the settings are already there.
  EXPECT_EQ(c->awakes, 0);
  copy->SetActive(true);
  EXPECT_EQ(c->awakes, 1);
  EXPECT_EQ(c->awakeSawI, 7);
}

TEST_F(CloneTest, BadSourcesAndUnknownComponentsAreReported) {
  EXPECT_EQ(CloneObject(nullptr, scene), nullptr);
  // A null source gives null and exactly one error, not a crash.
  EXPECT_EQ(log.Count(LogLevel::Error, {"CloneObject", "no source"}), 1);

  // Only the component that cannot be made is left out; the rest of the copy is still built, and
  // the error gives the path of the object concerned.
  shell->AddComponent<LocalOnly>();
  GameObject* copy = CloneObject(proto, scene);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Find("Shell")->GetComponent<LocalOnly>(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, {"Egg/Shell", "not a registered type"}), 1);
}

}  // namespace

/*
 * Builds object trees from JSON templates and checks the outcome: plain settings, references bound
 * by name or path, event routes, nested and repeated nodes, exact error texts, caching, and
 * resource paths kept under the root. Small component types hand their fields, events and methods
 * to the loader through Describe; the tests then read the filled fields or invoke the events to
 * see what was wired. AssetsTest points the shared resource root at the fixture folder and gathers
 * logged errors, and TempRoot moves that root to a scratch folder for tests that write their own
 * files. The root, the template cache and the two global counters outlive a single test, so the
 * fixture or the test itself has to reset them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

using namespace eng;
namespace fs = std::filesystem;

// Test-only component types (names no game type uses).
namespace {

// Serves as the target of typed references. Several labels can share a tree, so the text tells
// which one a reference was bound to.
struct TplLabel : Component {
  QV_COMPONENT(TplLabel)
  std::string text;
  void Describe(Fields& f) override { f.Field("text", text); }
};

// Offers one event for each argument shape the routes need: none, a bool and a string. The events
// with a value let a route pass that value on instead of a constant from the template.
struct TplButton : Component {
  QV_COMPONENT(TplButton)
  Event<> onClick;
  Event<bool> onValueChanged;
  Event<const std::string&> onEndEdit;
  void Describe(Fields& f) override {
    f.Event("onClick", onClick);
    f.Event("onValueChanged", onValueChanged);
    f.Event("onEndEdit", onEndEdit);
  }
};

// Global rather than a member so that the count can still be read after the TplCounter that was
// routed to has been destroyed.
int g_bumps = 0;

struct TplCounter : Component {
  QV_COMPONENT(TplCounter)
  Ref<TplLabel> caption;
  void Describe(Fields& f) override {
    f.Field("caption", caption);
    // The lambda captures nothing, unlike the methods of the other components, because it only
    // touches the global counter.
    f.Method("Bump", [] { ++g_bumps; });
  }
};

// A plain record, not a component: its Describe is not virtual and is reached through Records. Its
// references bind to nodes whose names carry the array name and index, so pipeBtn of element 1
// looks for "WaterPipes_1_pipeBtn".
struct Pipe {
  Ref<TplButton> pipeBtn;
  int rot = 0;
  Ref<GameObject> pipeImg;
  void Describe(Fields& f) {
    f.Field("pipeBtn", pipeBtn);
    f.Field("rot", rot);
    f.Field("pipeImg", pipeImg);
  }
};

// A record holding nothing but a reference, so an element has no plain value to set and is
// recognised by its node alone, such as "Lamps_1_bulb".
struct Lamp {
  Ref<GameObject> bulb;
  void Describe(Fields& f) { f.Field("bulb", bulb); }
};

// Has a field of each kind the fixture template fills, along with methods that store their
// argument so a test can see what a route delivered.
struct TplLevel : Component {
  QV_COMPONENT(TplLevel)
  int resultAnswer = 0;
  float speed = 0;
  bool isDone = false;
  std::string title;
  Vec2 offset;
  Vec3 spot;
  Color tint;
  std::vector<int> values;
  std::vector<float> weights;
  std::vector<std::string> words;
  Ref<TplLabel> txtQuestion;
  Ref<GameObject> theBridge;
  std::vector<Ref<GameObject>> moveCar1;
  std::vector<Ref<TplButton>> buttons;
  std::vector<Pipe> WaterPipes;
  std::vector<Lamp> Lamps;
  Ref<GameObject> target;
  // Set to an explicit null in the template. Without that, an unbound reference would count as an
  // error.
  Ref<GameObject> nothing;

  // What the routed methods received.
  int number = -1;
  // Starts true because the first route tried on it delivers false; starting at false would let
  // that check pass without any call.
  bool toggled = true;
  std::string said;
  GameObject* picked = nullptr;
  int plain = 0;

  // What Awake and OnEnable could see.
  bool awakeSawBindings = false;
  bool awakeSawRoutes = false;
  bool enableSawBindings = false;

  // The strings are both the setting keys in the JSON and the node names searched for when a
  // reference is left out, so renaming one here means renaming it in the templates too.
  void Describe(Fields& f) override {
    f.Field("resultAnswer", resultAnswer);
    f.Field("speed", speed);
    f.Field("isDone", isDone);
    f.Field("title", title);
    f.Field("offset", offset);
    f.Field("spot", spot);
    f.Field("tint", tint);
    f.Field("values", values);
    f.Field("weights", weights);
    f.Field("words", words);
    f.Field("txtQuestion", txtQuestion);
    f.Field("theBridge", theBridge);
    f.Field("moveCar1", moveCar1);
    f.Field("buttons", buttons);
    // Records is for vectors of structs that have their own Describe; vectors of plain values and
    // references go through Field.
    f.Records("WaterPipes", WaterPipes);
    f.Records("Lamps", Lamps);
    f.Field("target", target);
    f.Field("nothing", nothing);
    // The template argument fixes which constant "arg" accepts: a string given to an int method is
    // an error, as the WrongArg case shows.
    f.Method<int>("OnclickNumber", [this](int n) { number = n; });
    f.Method<float>("SetSpeed", [this](float s) { speed = s; });
    f.Method<bool>("Toggle", [this](bool b) { toggled = b; });
    f.Method<const std::string&>("Say", [this](const std::string& s) { said = s; });
    f.Method<GameObject*>("Pick", [this](GameObject* g) { picked = g; });
    f.Method("Plain", [this] { ++plain; });
  }
  // True once the references are filled and the arrays have the fixture's sizes. The sizes are
  // tested before WaterPipes[1] is touched, so a half-bound object gives false instead of reading
  // past the end. The field "nothing" is left out because it stays null.
  bool Bound() const {
    return txtQuestion && theBridge && moveCar1.size() == 2 && buttons.size() == 2 &&
           WaterPipes.size() == 2 && WaterPipes[1].pipeBtn && Lamps.size() == 2 && target;
  }
  void Awake() override {
    awakeSawBindings = Bound();
    // Two listeners match the two routes on buttons[0], one with an int and one with a float. The
    // size and null checks come first so that a failed binding is reported as false rather than
    // crashing here.
    awakeSawRoutes = buttons.size() == 2 && buttons[0] && buttons[0]->onClick.listenerCount() == 2;
  }
  void OnEnable() override { enableSawBindings = Bound(); }
};

// Counts across all panels, since ValidateAll returns only a report and leaves the test no object
// to inspect.
int g_panelAwakes = 0;

// Sits on the root of the nested template, where its references and the "Close" route must resolve
// inside that template and not in the outer tree.
struct TplPanel : Component {
  QV_COMPONENT(TplPanel)
  Ref<TplLabel> txtHint;
  Ref<TplButton> btnClose;
  int closed = 0;
  bool awakeSawBindings = false;
  void Describe(Fields& f) override {
    f.Field("txtHint", txtHint);
    f.Field("btnClose", btnClose);
    f.Method("Close", [this] { ++closed; });
  }
  void Awake() override {
    ++g_panelAwakes;
    awakeSawBindings = txtHint && btnClose;
  }
};

// The smallest script, for the error cases: each case should produce exactly its own error.
struct TplSmall : Component {
  QV_COMPONENT(TplSmall)
  int number = 0;
  // This and the other references each need a matching node, an explicit path, or a null or empty
  // list. Otherwise they add errors of their own beside the one under test.
  Ref<GameObject> theBridge;
  Ref<TplLabel> txtQuestion;
  std::vector<Ref<GameObject>> stops;
  std::vector<Pipe> WaterPipes;
  void Describe(Fields& f) override {
    f.Field("number", number);
    f.Field("theBridge", theBridge);
    f.Field("txtQuestion", txtQuestion);
    f.Field("stops", stops);
    f.Records("WaterPipes", WaterPipes);
    f.Method<int>("OnclickNumber", [this](int n) { number = n; });
  }
};

// One field lives outside the object, so its type cannot be described once for all copies.
struct TplSplit : Component {
  QV_COMPONENT(TplSplit)
  int own = 0;
  // Each copy allocates its own int, so the distance from the object to this field differs between
  // copies. A field layout learned from the first copy would send later values to the wrong place.
  std::unique_ptr<int> elsewhere = std::make_unique<int>(0);
  void Describe(Fields& f) override {
    f.Field("own", own);
    f.Field("elsewhere", *elsewhere);
  }
};

// Registration is what lets a template name a type by string; an unregistered name is reported as
// an unknown component type. Pipe and Lamp are absent because they are records inside a component.
QV_REGISTER_COMPONENT(TplSplit);
QV_REGISTER_COMPONENT(TplLabel);
QV_REGISTER_COMPONENT(TplButton);
QV_REGISTER_COMPONENT(TplCounter);
QV_REGISTER_COMPONENT(TplLevel);
QV_REGISTER_COMPONENT(TplPanel);
QV_REGISTER_COMPONENT(TplSmall);

// Collects logged errors; points the resource root somewhere for the test.
struct AssetsTest : ::testing::Test {
  fs::path savedRoot;
  // Holds only errors, in the order they were logged. Tests that run several cases clear it
  // between them.
  std::vector<std::string> logged;
  int sink = 0;
  void SetUp() override {
    savedRoot = Resources::Root();
    Resources::SetRoot(fs::path(QV_FIXTURES_DIR) / "templates");
    // Clearing here and again in TearDown keeps templates parsed under one root from being served
    // under another.
    Templates::ClearCache();
    // Quiet must not silence sinks, because the tests read the logged errors through the one added
    // next.
    Debug::SetQuiet(true);
    // The sink captures this, so it must be removed before the fixture is destroyed. The text
    // arrives as a view and is copied into a string to outlast the call.
    sink = Debug::AddSink([this](LogLevel l, std::string_view t) {
      if (l == LogLevel::Error) logged.emplace_back(t);
    });
  }
  void TearDown() override {
    Debug::RemoveSink(sink);
    Debug::SetQuiet(false);
    // Also undoes any TempRoot the test created, since TempRoot does not put the old root back
    // itself.
    Resources::SetRoot(savedRoot);
    Templates::ClearCache();
  }
  // Matches a part of a message, so a caller can give just the stable start of an error and leave
  // out the parser's own wording.
  bool Logged(std::string_view text) const {
    for (auto& l : logged)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

// A scratch resource root under the build tree.
struct TempRoot {
  fs::path dir;
  // Each test passes its own name, because the folder of that name is wiped first and then becomes
  // the resource root for the rest of the test.
  explicit TempRoot(const char* name) {
    dir = fs::path(QV_BINARY_DIR) / "test_assets" / name;
    // Removes what an earlier run left behind. Symbolic links are deleted as links and not
    // followed, which matters for the path test that links to a folder outside the root.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Resources::SetRoot(dir);
  }
  void Write(const std::string& path, const std::string& text) const {
    fs::path p = dir / path;
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read at once. Binary mode keeps newlines as written, whatever the platform.
    std::ofstream(p, std::ios::binary) << text;
  }
};

}  // namespace

// The expected values mirror the fixture template Levels/Level_Test, so a change to that file has
// to be matched here. Assertions that stop the test guard the pointers and array sizes used
// further down.
TEST_F(AssetsTest, FixtureBuildsSettingsBindingsAndLayout) {
  World w;
  TemplateReport report;
  GameObject* parent = w.CreateObject("LevelParent");
  GameObject* root = Templates::Instantiate(w, "Levels/Level_Test", parent, &report);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
  EXPECT_EQ(root->parent(), parent);
  EXPECT_EQ(root->name(), "Level_Test");
  EXPECT_EQ(root->tag(), "Level");
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(root->transform().localPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(root->transform().sizeDelta(), (Vec2{720, 1280}));
  GameObject* bridge = root->Find("theBridge");
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->transform().localScale(), (Vec3{-1, 2, 1}));
  EXPECT_FLOAT_EQ(bridge->transform().localEulerAngles().z, 45);
  EXPECT_FALSE(root->Find("Panel")->activeSelf());

  auto* lv = root->GetComponent<TplLevel>();
  ASSERT_NE(lv, nullptr);
  EXPECT_EQ(lv->resultAnswer, 8);
  EXPECT_FLOAT_EQ(lv->speed, 2.5f);
  EXPECT_TRUE(lv->isDone);
  EXPECT_EQ(lv->title, "Bridge");
  EXPECT_EQ(lv->offset, (Vec2{3, 4}));
  EXPECT_EQ(lv->spot, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(lv->tint.r, 1);
  // The divisor is a float because 128 / 255 in integers would be 0; the expected channel is about
  // 0.502.
  EXPECT_FLOAT_EQ(lv->tint.g, 128 / 255.f);
  EXPECT_FLOAT_EQ(lv->tint.a, 128 / 255.f);
  EXPECT_EQ(lv->values, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(lv->weights, (std::vector<float>{0.5f, 1}));
  EXPECT_EQ(lv->words, (std::vector<std::string>{"a", "b"}));

  // Bound by name: single, component, arrays, records given and records left out.
  EXPECT_EQ(lv->txtQuestion->text, "Which one?");
  EXPECT_EQ(lv->theBridge.get(), bridge);
  ASSERT_EQ(lv->moveCar1.size(), 2u);
  EXPECT_EQ(lv->moveCar1[1]->name(), "moveCar1_1");
  ASSERT_EQ(lv->buttons.size(), 2u);
  // Indexed elements are found below other nodes as well: this one sits under Panel, not directly
  // under the root.
  EXPECT_EQ(lv->buttons[0]->gameObject(), root->Find("Panel/buttons_0"));
  ASSERT_EQ(lv->WaterPipes.size(), 2u);
  EXPECT_EQ(lv->WaterPipes[0].rot, 90);
  EXPECT_EQ(lv->WaterPipes[1].rot, 180);
  EXPECT_EQ(lv->WaterPipes[0].pipeBtn->gameObject()->name(), "WaterPipes_0_pipeBtn");
  EXPECT_EQ(lv->WaterPipes[1].pipeBtn->gameObject()->name(), "WaterPipes_1_pipeBtn");
  EXPECT_EQ(lv->WaterPipes[0].pipeImg->name(), "WaterPipes_0_pipeImg");
  ASSERT_EQ(lv->Lamps.size(), 2u);
  EXPECT_EQ(lv->Lamps[1].bulb->name(), "Lamps_1_bulb");
  // Explicit paths and an explicit null.
  EXPECT_EQ(lv->target.get(), root->Find("Panel/Deep/target"));
  // An explicit path wins over the name rule, which would have looked for "WaterPipes_1_pipeImg".
  EXPECT_EQ(lv->WaterPipes[1].pipeImg.get(), root->Find("Panel/Deep"));
  EXPECT_FALSE(lv->nothing);

  // The component's own subtree comes first; otherwise the whole template.
  auto* own = root->Find("Own")->GetComponent<TplCounter>();
  auto* borrower = root->Find("Borrower")->GetComponent<TplCounter>();
  EXPECT_EQ(own->caption->text, "own");
  // Borrower has no caption of its own, so the search widens to the whole template and finds the
  // top one.
  EXPECT_EQ(borrower->caption->text, "top");
  EXPECT_FALSE(borrower->enabled());

  // Nested template: renamed and placed by the outer node, bound within itself.
  GameObject* hint = root->Find("Hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->transform().localPosition(), (Vec3{0, -300, 0}));
  auto* panel = hint->GetComponent<TplPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->txtHint->text, "Look closer");
  // Compared with the button found from the hint itself, which shows that the reference stayed
  // inside the nested template.
  EXPECT_EQ(panel->btnClose->gameObject(), hint->Find("btnClose"));
}

// The stored values carry over from one Invoke to the next, so the order matters: each step has to
// change what the step before it left behind.
TEST_F(AssetsTest, RoutedEventsCallMethodsWithTheirArguments) {
  World w;
  GameObject* root = Templates::Instantiate(w, "Levels/Level_Test");
  ASSERT_NE(root, nullptr);
  auto* lv = root->GetComponent<TplLevel>();

  lv->buttons[0]->onClick.Invoke();  // two routes: int 7, then float 1.5
  EXPECT_EQ(lv->number, 7);
  // The fixture set speed to 2.5, so reading 1.5 proves that the second route ran as well as the
  // first.
  EXPECT_FLOAT_EQ(lv->speed, 1.5f);

  auto* b1 = lv->buttons[1].get();
  b1->onClick.Invoke();  // constant bool
  EXPECT_FALSE(lv->toggled);
  // The constant route has just left toggled false, so true can only have come from the event's
  // own value.
  b1->onValueChanged.Invoke(true);  // no "arg": the event's own value goes through
  EXPECT_TRUE(lv->toggled);
  b1->onEndEdit.Invoke("typed");
  EXPECT_EQ(lv->said, "typed");

  lv->WaterPipes[0].pipeBtn->onClick.Invoke();  // constant string
  EXPECT_EQ(lv->said, "hello");
  lv->WaterPipes[1].pipeBtn->onClick.Invoke();  // constant object
  EXPECT_EQ(lv->picked, root->Find("theBridge"));
  root->Find("txtQuestion")->GetComponent<TplButton>()->onClick.Invoke();  // target left out: root
  EXPECT_EQ(lv->plain, 1);

  // "@" inside the nested template is the nested root.
  auto* panel = root->Find("Hint")->GetComponent<TplPanel>();
  panel->btnClose->onClick.Invoke();
  EXPECT_EQ(panel->closed, 1);

  // A route whose target is gone stays quiet.
  g_bumps = 0;
  auto* killer = root->Find("Killer")->GetComponent<TplButton>();
  killer->onClick.Invoke();
  EXPECT_EQ(g_bumps, 1);
  // Own carries the counter that Killer is routed to. The destruction has to be immediate, so that
  // the next Invoke already finds the target gone.
  w.DestroyImmediate(root->Find("Own"));
  killer->onClick.Invoke();
  EXPECT_EQ(g_bumps, 1);
}

TEST_F(AssetsTest, AwakeAndOnEnableRunAfterEverythingIsBound) {
  World w;
  // Zeroed before the build, so that a panel waking during Instantiate would show up in the count.
  g_panelAwakes = 0;
  GameObject* root = Templates::Instantiate(w, "Levels/Level_Test");
  auto* lv = root->GetComponent<TplLevel>();
  EXPECT_TRUE(lv->awakeSawBindings);
  EXPECT_TRUE(lv->awakeSawRoutes);
  EXPECT_TRUE(lv->enableSawBindings);
  // The nested panel is inactive: it wakes when shown, bound already.
  EXPECT_EQ(g_panelAwakes, 0);
  GameObject* hint = root->Find("Hint");
  // Activation runs Awake before SetActive returns, so the count can be checked on the next line.
  hint->SetActive(true);
  EXPECT_EQ(g_panelAwakes, 1);
  EXPECT_TRUE(hint->GetComponent<TplPanel>()->awakeSawBindings);
}

// All copies live in one world and their values derive from i: copy 2 gets number 2, own 20 and
// elsewhere 200. A value or reference leaking from an earlier copy would therefore show.
TEST_F(AssetsTest, EveryCopyGetsItsOwnSettingsAndBindings) {
  World w;
  for (int i = 1; i <= 3; ++i) {  // the first copy describes the types for the later ones
    SCOPED_TRACE(i);
    using nlohmann::json;
    // The null and the empty arrays switch off binding for fields that have no nodes here, while
    // theBridge is left out and must bind to this copy's child. json::array() is needed because an
    // empty brace pair would not make an array.
    json tree = {{"name", "Copy"},
                 {"components",
                  {{{"type", "TplSmall"},
                    {"number", i},
                    {"txtQuestion", nullptr},
                    {"stops", json::array()},
                    {"WaterPipes", json::array()}},
                   {{"type", "TplSplit"}, {"own", 10 * i}, {"elsewhere", 100 * i}}}},
                 {"children", {{{"name", "theBridge"}}}}};
    TemplateReport report;
    // The tree comes from memory and has no file name, so "copies" takes that place in messages.
    GameObject* root = Templates::Instantiate(w, tree, nullptr, &report, "copies");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
    auto* small = root->GetComponent<TplSmall>();
    EXPECT_EQ(small->number, i);
    EXPECT_EQ(small->theBridge.get(), root->Find("theBridge"));
    auto* split = root->GetComponent<TplSplit>();
    EXPECT_EQ(split->own, 10 * i);
    EXPECT_EQ(*split->elsewhere, 100 * i);
  }
}

TEST_F(AssetsTest, InlineTreeUsesItsLabelInMessages) {
  World w;
  TemplateReport report;
  auto tree = nlohmann::json::parse(R"({"name": "Box", "children": [{"name": "Lid", "spin": 3}]})");
  GameObject* root = Templates::Instantiate(w, tree, nullptr, &report, "made-in-code");
  ASSERT_NE(root, nullptr);
  // The unknown key is reported, yet the node that carries it is still built.
  EXPECT_NE(root->Find("Lid"), nullptr);
  EXPECT_EQ(report.errors,
            (std::vector<std::string>{"made-in-code: Box/Lid: unknown key \"spin\""}));
}

// A repeated node becomes numbered copies laid out in rows; object fields bind to them as an
// array, and a bad "repeat" names what it expected.
TEST_F(AssetsTest, RepeatMakesNumberedCopiesInRows) {
  World w;
  TemplateReport report;
  auto tree = nlohmann::json::parse(R"({"name": "Grid", "children": [
    {"name": "dot", "rect": [-100, 50, 40, 40], "repeat": {"count": 5, "columns": 2, "step": [100, -60]},
     "children": [{"name": "label"}]},
    {"name": "key", "repeat": {"count": 2, "from": 7, "step": [10, 0]}}]})");
  GameObject* root = Templates::Instantiate(w, tree, nullptr, &report, "made-in-code");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
  // Copy i stands in column i % 2 and row i / 2, with the step added to the rect's x and y. Copy 3
  // is column 1, row 1: -100 + 100 = 0 and 50 - 60 = -10. Copy 4 starts the third row at -100,
  // -70.
  const std::pair<float, float> at[] = {{-100, 50}, {0, 50}, {-100, -10}, {0, -10}, {-100, -70}};
  for (int i = 0; i < 5; ++i) {
    GameObject* d = root->Find("dot_" + std::to_string(i));
    ASSERT_NE(d, nullptr) << i;
    EXPECT_FLOAT_EQ(d->transform().localPosition().x, at[i].first) << i;
    EXPECT_FLOAT_EQ(d->transform().localPosition().y, at[i].second) << i;
    // Children are repeated with their parent, and only the repeated node itself gets a number in
    // its name.
    EXPECT_NE(d->Find("label"), nullptr);
  }
  // The plain name must not survive next to the numbered copies.
  EXPECT_EQ(root->Find("dot"), nullptr);
  EXPECT_EQ(root->Find("dot_5"), nullptr);
  ASSERT_NE(root->Find("key_8"), nullptr);
  // "from" shifts the names but not the places: key_7 stays at 0 and key_8 is one step on, at 10.
  // Without "columns" the copies run on in a single row.
  EXPECT_FLOAT_EQ(root->Find("key_8")->transform().localPosition().x, 10);
  // Five dots and two keys; the labels are grandchildren and are not counted.
  EXPECT_EQ(root->transform().childCount(), 7);

  // Pairs a faulty "repeat" value with the part of the message that must name the fault.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"count": 0})", "\"count\" 0"},
      {R"({"count": 3, "step": [1]})", "\"step\" [1]"},
      {R"({"count": 3, "rows": 2})", "unknown key \"rows\""},
      {R"({"step": [1, 2]})", "no \"count\""},
      {R"(4)", "got 4"},
  };
  for (auto [rep, what] : bad) {
    TemplateReport r;
    auto t = nlohmann::json::parse(
        std::string(R"({"name": "G", "children": [{"name": "a", "repeat": )") + rep + "}]}");
    Templates::Instantiate(w, t, nullptr, &r, "made-in-code");
    // One fault must give one message, which also makes errors[0] valid to read below.
    ASSERT_EQ(r.errors.size(), 1u) << rep;
    EXPECT_TRUE(r.Mentions("made-in-code: G/a: key \"repeat\": ")) << r.errors[0];
    EXPECT_TRUE(r.Mentions(what)) << r.errors[0];
  }
}

// Image has a setting that is itself called "type". Naming the component under "component" frees
// "type" to be read as that setting.
TEST_F(AssetsTest, ComponentKeyNamesTheTypeWhenTypeIsASetting) {
  World w;
  TemplateReport report;
  auto tree = nlohmann::json::parse(
      R"({"name": "Bar", "components": [{"component": "Image", "type": 3, "fillAmount": 0.25}]})");
  GameObject* root = Templates::Instantiate(w, tree, nullptr, &report, "made-in-code");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
  auto* img = root->GetComponent<Image>();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(int(img->type), 3);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
}

// Each bad template yields exactly its own error, naming the file, the node path and the key,
// logs it, and still builds the rest.
TEST_F(AssetsTest, ErrorsNameFileNodeAndKey) {
  struct Case {
    // Given without ".json", as a template path may be; the extension is added when the file is
    // written, and the error text shows it too.
    const char* file;
    const char* text;
    // The complete message, compared for equality, so any change of wording in the loader has to
    // be repeated here.
    const char* error;
  };
  // The nodes every TplSmall binds to, so that only the fault shows.
  const std::string fine =
      R"({"name": "theBridge"}, {"name": "txtQuestion", "components": [{"type": "TplLabel"}]},
         {"name": "stops_0"}, {"name": "WaterPipes_0_pipeBtn", "components": [{"type": "TplButton"}]},
         {"name": "WaterPipes_0_pipeImg"})";
  // Both parts are spliced in after existing text, so a non-empty one must begin with a comma:
  // settings follow the component type, and extra follows the last of the shared nodes.
  auto small = [&](const std::string& settings, const std::string& extra) {
    return R"({"name": "Root", "components": [{"type": "TplSmall")" + settings +
           R"(}], "children": [)" + fine + extra + "]}";
  };
  // MissingObject and MissingArray spell out the whole tree because small would supply the very
  // nodes they need to be absent. MissingArray also sets "WaterPipes" to an empty list so that
  // only "stops" complains. A route in a list is named with its index, as in "onClick"[1], while a
  // single route has none.
  const std::vector<std::pair<Case, std::string>> cases = {
      {{"Errors/UnknownComponent", nullptr,
        "Errors/UnknownComponent.json: Root/Kid: unknown component type \"TplImag\""},
       small("", R"(, {"name": "Kid", "components": [{"type": "TplImag"}]})")},
      {{"Errors/UnknownSetting", nullptr,
        "Errors/UnknownSetting.json: Root/Panel/btn3: component TplButton: unknown setting "
        "\"onClik\""},
       small("", R"(, {"name": "Panel", "children": [{"name": "btn3", "components": [
                     {"type": "TplButton", "onClik": {"method": "OnclickNumber", "arg": 3}}]}]})")},
      {{"Errors/WrongType", nullptr,
        "Errors/WrongType.json: Root: component TplSmall: setting \"number\": expected an "
        "integer, got \"eight\""},
       small(R"(, "number": "eight")", "")},
      {{"Errors/WrongRecordType", nullptr,
        "Errors/WrongRecordType.json: Root: component TplSmall: setting \"WaterPipes[0].rot\": "
        "expected an integer, got 1.5"},
       small(R"(, "WaterPipes": [{"rot": 1.5}])", "")},
      {{"Errors/MissingObject", nullptr,
        "Errors/MissingObject.json: Root: component TplSmall: field \"theBridge\": no object "
        "named \"theBridge\" (give \"@path\", or null for none)"},
       R"({"name": "Root", "components": [{"type": "TplSmall"}], "children": [
           {"name": "txtQuestion", "components": [{"type": "TplLabel"}]}, {"name": "stops_0"},
           {"name": "WaterPipes_0_pipeBtn", "components": [{"type": "TplButton"}]},
           {"name": "WaterPipes_0_pipeImg"}]})"},
      {{"Errors/MissingArray", nullptr,
        "Errors/MissingArray.json: Root: component TplSmall: field \"stops\": no objects named "
        "\"stops_0\", \"stops_1\", ... (give a list, or [] for none)"},
       R"({"name": "Root", "components": [{"type": "TplSmall", "WaterPipes": []}], "children": [
           {"name": "theBridge"}, {"name": "txtQuestion", "components": [{"type": "TplLabel"}]}]})"},
      {{"Errors/MissingComponent", nullptr,
        "Errors/MissingComponent.json: Root: component TplSmall: setting \"txtQuestion\": "
        "\"@theBridge\" has no TplLabel"},
       small(R"(, "txtQuestion": "@theBridge")", "")},
      {{"Errors/NoSuchPath", nullptr,
        "Errors/NoSuchPath.json: Root: component TplSmall: setting \"theBridge\": no object at "
        "\"@Panel/bridge\""},
       small(R"(, "theBridge": "@Panel/bridge")", "")},
      {{"Errors/UnknownMethod", nullptr,
        "Errors/UnknownMethod.json: Root/btn: component TplButton: event \"onClick\": no method "
        "\"OnclikNumber\" on TplSmall"},
       small("", R"(, {"name": "btn", "components": [{"type": "TplButton", "onClick":
                     {"component": "TplSmall", "method": "OnclikNumber", "arg": 1}}]})")},
      {{"Errors/UnknownTarget", nullptr,
        "Errors/UnknownTarget.json: Root/btn: component TplButton: event \"onClick\"[1]: target "
        "\"@Nowhere\" not found"},
       small("", R"(, {"name": "btn", "components": [{"type": "TplButton", "onClick": [
                     {"method": "OnclickNumber", "arg": 1},
                     {"target": "@Nowhere", "method": "OnclickNumber", "arg": 2}]}]})")},
      {{"Errors/WrongArg", nullptr,
        "Errors/WrongArg.json: Root/btn: component TplButton: event \"onClick\": \"arg\": method "
        "\"OnclickNumber\" takes an int, got \"7\""},
       small("", R"(, {"name": "btn", "components": [{"type": "TplButton", "onClick":
                     {"method": "OnclickNumber", "arg": "7"}}]})")},
      {{"Errors/UnknownKey", nullptr, "Errors/UnknownKey.json: Root/Kid: unknown key \"scal\""},
       small("", R"(, {"name": "Kid", "scal": 2})")},
      {{"Errors/BadRect", nullptr,
        "Errors/BadRect.json: Root/Kid: key \"rect\": expected [x, y, w, h], got [1,2,3]"},
       small("", R"(, {"name": "Kid", "rect": [1, 2, 3]})")},
      {{"Errors/PathEscape", nullptr,
        "Errors/PathEscape.json: Root/Evil: key \"template\": template \"../../secret\": path "
        "\"../../secret.json\" has a \"..\" segment; resource paths stay under the root"},
       small("", R"(, {"name": "Evil", "template": "../../secret"})")},
      {{"Errors/MissingNested", nullptr,
        "Errors/MissingNested.json: Root/Hint: key \"template\": UI/Nope.json: no such template"},
       small("", R"(, {"name": "Hint", "template": "UI/Nope"})")},
      {{"Errors/Itself", nullptr,
        "Errors/Itself.json: Root/Again: key \"template\": \"Errors/Itself\" contains itself"},
       small("", R"(, {"name": "Again", "template": "Errors/Itself"})")},
  };
  TempRoot tmp("errors");
  // The files use distinct names, so they can share one root and no case is served another's
  // cached template.
  for (auto& [c, text] : cases) tmp.Write(std::string(c.file) + ".json", text);
  for (auto& [c, text] : cases) {
    SCOPED_TRACE(c.file);
    World w;
    TemplateReport report;
    // Clears the errors of the previous case, so that a match below belongs to this one.
    logged.clear();
    GameObject* root = Templates::Instantiate(w, c.file, nullptr, &report);
    ASSERT_NE(root, nullptr);  // the game goes on
    EXPECT_NE(root->Find("txtQuestion"), nullptr);
    // Comparing the whole list also catches follow-on errors caused by the first one.
    EXPECT_EQ(report.errors, std::vector<std::string>{c.error});
    EXPECT_TRUE(Logged(c.error));
  }
}

TEST_F(AssetsTest, MalformedJsonNamesLineAndColumnAndBuildsNothing) {
  TempRoot tmp("malformed");
  tmp.Write("Levels/Broken.json", "{\n  \"name\": \"Broken\",\n  \"children\": [}\n}\n");
  tmp.Write("Levels/Outer.json",
            R"({"name": "Outer", "children": [{"template": "Levels/Broken"}]})");
  World w;
  TemplateReport report;
  EXPECT_EQ(Templates::Instantiate(w, "Levels/Broken", nullptr, &report), nullptr);
  ASSERT_EQ(report.errors.size(), 1u);
  // rfind with position 0 tests for a prefix, which leaves the rest of the parser's message free
  // to vary.
  EXPECT_EQ(report.errors[0].rfind("Levels/Broken.json: line 3, column 16: syntax error", 0), 0u)
      << report.errors[0];
  EXPECT_TRUE(Logged("Levels/Broken.json: line 3, column 16"));
  // A syntax error must be found before any object is made, so the world stays empty.
  EXPECT_EQ(w.objectCount(), 0u);

  // Nested, it is reported where it was asked for; the outer template still builds.
  TemplateReport outer;
  GameObject* root = Templates::Instantiate(w, "Levels/Outer", nullptr, &outer);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(outer.errors.size(), 1u);
  // The child has no name, so its path segment is its index among the children, "#0". The inner
  // file's error follows the outer file and key that asked for it.
  EXPECT_EQ(outer.errors[0].rfind(
                "Levels/Outer.json: Outer/#0: key \"template\": Levels/Broken.json: line 3", 0),
            0u)
      << outer.errors[0];

  // Not a node at all.
  tmp.Write("Levels/List.json", "[1, 2]");
  TemplateReport list;
  EXPECT_EQ(Templates::Instantiate(w, "Levels/List", nullptr, &list), nullptr);
  EXPECT_TRUE(list.Mentions("Levels/List.json: a template is one node object"));

  // Nodes nested deep enough to exhaust the stack while the template is built.
  std::string deep;
  // Each round opens an object and an array, so it adds two levels and 27 characters.
  for (int i = 0; i < 20000; ++i) deep += R"({"name": "n", "children": [)";
  deep += "{}";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  tmp.Write("Levels/Deep.json", "\n" + deep);
  TemplateReport r;
  EXPECT_EQ(Templates::Instantiate(w, "Levels/Deep", nullptr, &r), nullptr);
  EXPECT_TRUE(r.Mentions("Levels/Deep.json: line 2, column 1729: nested deeper than 128 levels"))
      << ::testing::PrintToString(r.errors);
}

TEST_F(AssetsTest, ErrorsAreLoggedOnceButReportedEveryTime) {
  TempRoot tmp("once");
  tmp.Write("A.json", R"({"name": "A", "components": [{"type": "Nope"}]})");
  World w;
  for (int i = 0; i < 3; ++i) {
    TemplateReport r;
    Templates::Instantiate(w, "A", nullptr, &r);
    EXPECT_EQ(r.errors.size(), 1u);
  }
  // Three builds give three reports but a single log line, which keeps a template built again and
  // again from flooding the log.
  EXPECT_EQ(logged.size(), 1u);
}

TEST_F(AssetsTest, FilesAreParsedOncePerVersion) {
  TempRoot tmp("cache");
  tmp.Write("UI/Box.json",
            R"({"name": "Box", "components": [{"type": "TplLabel", "text": "one"}]})");
  World w;
  // The counter runs on for the whole program, so only differences from this starting value mean
  // anything.
  size_t before = Templates::parseCount();
  for (int i = 0; i < 3; ++i) ASSERT_NE(Templates::Instantiate(w, "UI/Box"), nullptr);
  EXPECT_EQ(Templates::parseCount() - before, 1u);

  // A changed file is read again (the time is moved on: writes can share a clock tick).
  auto t = fs::last_write_time(tmp.dir / "UI/Box.json");
  tmp.Write("UI/Box.json",
            R"({"name": "Box", "components": [{"type": "TplLabel", "text": "two!"}]})");
  // Must follow the write, which would otherwise set the time again. Two seconds are enough to
  // differ even on a coarse file clock.
  fs::last_write_time(tmp.dir / "UI/Box.json", t + std::chrono::seconds(2));
  GameObject* g = Templates::Instantiate(w, "UI/Box");
  EXPECT_EQ(Templates::parseCount() - before, 2u);
  EXPECT_EQ(g->GetComponent<TplLabel>()->text, "two!");

  // Broken files are not re-read either until they change.
  tmp.Write("UI/Bad.json", "{");
  Templates::Instantiate(w, "UI/Bad");
  Templates::Instantiate(w, "UI/Bad");
  // One parse for the first Box, one for the changed Box and one for Bad: the failure is
  // remembered, so its second request adds nothing.
  EXPECT_EQ(Templates::parseCount() - before, 3u);
}

// The report names every template file the build asked for, nested and missing ones too, once.
TEST_F(AssetsTest, ReportListsTheFilesTheBuildAskedFor) {
  TempRoot tmp("files");
  tmp.Write("UI/Inner.json", R"({"name": "Inner"})");
  // The first two children name the same file, with and without the extension, and must appear as
  // one entry in the report.
  tmp.Write("UI/Outer.json", R"({"name": "Outer", "children": [
    {"template": "UI/Inner"}, {"template": "UI/Inner.json"}, {"template": "UI/Gone"}]})");
  World w;
  TemplateReport report;
  ASSERT_NE(Templates::Instantiate(w, "UI/Outer", nullptr, &report), nullptr);
  // Files stand in the order they were first asked for, with the outer one ahead of those it
  // nests.
  EXPECT_EQ(report.files,
            (std::vector<std::string>{"UI/Outer.json", "UI/Inner.json", "UI/Gone.json"}));
  EXPECT_TRUE(report.Mentions("UI/Gone.json: no such template"));
  TemplateReport missing;
  // A missing top-level template builds nothing, yet its path is still listed.
  EXPECT_EQ(Templates::Instantiate(w, "UI/Nothing", nullptr, &missing), nullptr);
  EXPECT_EQ(missing.files, (std::vector<std::string>{"UI/Nothing.json"}));
}

TEST_F(AssetsTest, ResourcePathsStayUnderTheRoot) {
  TempRoot tmp("paths");
  tmp.Write("Levels/Level_1.json", R"({"name": "Level_1"})");
  tmp.Write("Levels/Level_2.json", R"({"name": "Level_2"})");
  tmp.Write("Levels/Sub/Deep.json", R"({"name": "Deep"})");
  tmp.Write("Localization.csv", "key,en\nlb_level,Level\n");
  // A sibling of the scratch root, so TempRoot does not wipe it; the calls that fill it accept a
  // folder and file that already exist.
  fs::path outside = tmp.dir.parent_path() / "outside-paths";
  fs::create_directories(outside);
  std::ofstream(outside / "secret.json") << "{}";
  // Creating a link fails if its name is taken, so this relies on TempRoot having emptied the
  // folder first.
  fs::create_directory_symlink(outside, tmp.dir / "link");
  // Links that stay inside are fine; a link to that outward link is not.
  fs::create_directory_symlink(tmp.dir / "Levels", tmp.dir / "inner");
  // Points to another link and not straight outside, so checking just the first hop would miss
  // that it leaves the root.
  fs::create_directory_symlink(tmp.dir / "link", tmp.dir / "Levels" / "hop");

  EXPECT_EQ(Resources::LoadText("Localization.csv"), "key,en\nlb_level,Level\n");
  auto doc = Resources::LoadJson("Levels/Level_1");
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["name"], "Level_1");
  EXPECT_TRUE(Resources::Exists("Levels/Level_2"));
  EXPECT_TRUE(Resources::Exists("Levels/Level_2.json"));
  // A folder counts as existing too, and its name is taken without an added extension.
  EXPECT_TRUE(Resources::Exists("Levels"));
  EXPECT_EQ((*Resources::LoadJson("inner/Sub/Deep"))["name"], "Deep");
  EXPECT_FALSE(Resources::Exists("Levels/Level_3"));
  // Without the recursive flag only files directly in the folder are listed, sorted and given as
  // full resource paths.
  EXPECT_EQ(Resources::List("Levels"),
            (std::vector<std::string>{"Levels/Level_1.json", "Levels/Level_2.json"}));
  // Recursion enters Sub, but nothing reached through the outward link "hop" may appear.
  EXPECT_EQ(Resources::List("Levels", true),
            (std::vector<std::string>{"Levels/Level_1.json", "Levels/Level_2.json",
                                      "Levels/Sub/Deep.json"}));
  EXPECT_TRUE(Resources::List("Missing").empty());
  // Asking about or listing something that is not there is an ordinary answer and must not log an
  // error.
  EXPECT_TRUE(logged.empty());

  struct Bad {
    const char* path;
    const char* why;
  };
  // Paths are judged by spelling as well as by where they lead: "Levels/../x" would stay inside
  // the root but is refused for its ".." segment.
  const Bad bad[] = {
      {"/etc/passwd", "is absolute"},
      {"../outside-paths/secret.json", "has a \"..\" segment"},
      {"Levels/../../outside-paths/secret.json", "has a \"..\" segment"},
      {"Levels/../x", "has a \"..\" segment"},
      {"Levels\\Level_1.json", "uses '\\'"},
      {"C:/x.json", "names a drive"},
      {"link/secret.json", "leads outside the resource root"},
      {"Levels/hop/secret.json", "leads outside the resource root"},
      {"inner/hop/secret.json", "leads outside the resource root"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.path);
    logged.clear();
    EXPECT_FALSE(Resources::LoadText(b.path));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(std::string("\"") + b.path + "\""), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(b.why), std::string::npos) << logged[0];
    // Exists and List answer as if nothing were there, so a refused path gives these callers no
    // exception to handle.
    EXPECT_FALSE(Resources::Exists(b.path));
    EXPECT_TRUE(Resources::List(b.path).empty());
    World w;
    TemplateReport r;
    EXPECT_EQ(Templates::Instantiate(w, b.path, nullptr, &r), nullptr);
    EXPECT_TRUE(r.Mentions(b.why));
  }
  logged.clear();
  // The brace after the trailing comma is the ninth character, which gives column 9 in the
  // message.
  tmp.Write("Bad.json", "{\"a\": 1,}");
  EXPECT_FALSE(Resources::LoadJson("Bad"));
  EXPECT_TRUE(Logged("Bad.json: line 1, column 9: syntax error"))
      << ::testing::PrintToString(logged);
}

TEST_F(AssetsTest, ValidateAllBuildsWithoutWaking) {
  g_panelAwakes = 0;
  // An empty folder name means the whole resource root, here still the fixture folder set by
  // SetUp.
  TemplateReport report = Templates::ValidateAll("");
  EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
  EXPECT_EQ(g_panelAwakes, 0);

  TempRoot tmp("validate");
  tmp.Write("UI/A.json", R"({"name": "A", "components": [{"type": "Nope"}]})");
  tmp.Write("Levels/B.json", R"({"name": "B", "rotation": "left"})");
  // Adds no error to the list below, which shows that files without the template extension are
  // passed over.
  tmp.Write("Levels/notes.txt", "not a template");
  report = Templates::ValidateAll("");
  // Errors follow the sorted file paths and not the order of writing, so Levels comes before UI.
  EXPECT_EQ(report.errors, (std::vector<std::string>{
                               "Levels/B.json: B: key \"rotation\": expected degrees, got \"left\"",
                               "UI/A.json: A: unknown component type \"Nope\""}));
}

// Every template the game ships must load cleanly.
TEST(GameTemplates, EveryTemplateUnderResourcesLoads) {
  // This test has no fixture, so it chooses the root itself and clears the cache before
  // validating.
  Resources::SetRoot(fs::path(QV_SOURCE_DIR) / "resources");
  Templates::ClearCache();
  // Template folders only: Config/ holds plain settings files, not object trees.
  for (const char* folder : {"Levels", "UI", "Scenes", "Samples"}) {
    // A folder that does not exist is skipped, so the list may name folders a project does not
    // have.
    if (!fs::is_directory(fs::path(QV_SOURCE_DIR) / "resources" / folder)) continue;
    TemplateReport report = Templates::ValidateAll(folder);
    // The folder name goes into the failure message, and the loop continues so that one run shows
    // the errors of all folders.
    EXPECT_TRUE(report.ok()) << folder << ": " << ::testing::PrintToString(report.errors);
  }
}

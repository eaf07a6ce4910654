/*
 * Tests an event bus kept one per World, then the constants, the level catalogue and the
 * configuration assets read from a resource root. The bus tests register EventCallback values
 * under an EventID, post, and judge the outcome by call counters, the bus's own counts and the
 * exact lines the log captured. EventDispatcher::Instance() and Config2::Get() answer for the
 * world whose World::Scope is open, so a scope has to exist before either is used. Destroy only
 * marks an object and the next Step removes it, which is why the tests step before they look. The
 * asset tests swap the resource root for a scratch folder and put the former one back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Config2.h"
#include "core/Constants.h"
#include "core/DataLevels.h"
#include "core/EventDispatcher.h"
#include "core/MyGameConfig.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tests/unit/TestSupport.h"

using eng::Debug;
using eng::GameObject;
using eng::LogLevel;
using eng::World;
using qvtest::LogCapture;
using qvtest::ScratchDir;

namespace {

// One frame at 60 a second, about 16.7 ms. Most tests step by it just to let a pending Destroy
// take effect.
constexpr float kFrame = 1.0f / 60.0f;

// The log's texts, in order.
std::vector<std::string> Texts(const LogCapture& log) {
  // Comparing the whole list, rather than searching it, also fails a test when an unexpected extra
  // line is logged.
  std::vector<std::string> out;
  for (auto& l : log.lines) out.push_back(l.text);
  return out;
}
int CountLine(const LogCapture& log, const std::string& text) {
  int n = 0;
  // The comparison adds 1 for an equal text and 0 otherwise. The text must match in full, not in
  // part.
  for (auto& l : log.lines) n += l.text == text;
  return n;
}

// A component whose two handlers share one call counter, so a test can tell how often its object
// was reached by either binding.
struct Listener : eng::Component {
  int calls = 0;
  void OnEvent() { ++calls; }
  void OnEventParam(const std::any& p) {
    ++calls;
    // An empty any is a post without a parameter and leaves last alone. A parameter of another
    // type than int would make any_cast throw.
    if (p.has_value()) last = std::any_cast<int>(p);
  }
  // Stays -1 until an int parameter arrives.
  int last = -1;
};

// Member order matters: the scope refers to the world, so it is built after it and, in reverse
// order, gone before the world is torn down.
struct BusTest : ::testing::Test {
  World world;
  World::Scope scope{world};
  LogCapture log;
  // The first call in a test creates the dispatcher in the scoped world, so a test that needs the
  // state before that must not call this first.
  EventDispatcher* bus() { return EventDispatcher::Instance(); }
};

}  // namespace

TEST_F(BusTest, PostWithoutListenersOnlyLogs) {
  bus()->PostEvent(EventID::GO_SHOP);
  EXPECT_EQ(Texts(log), std::vector<std::string>{"No listeners for this event : GO_SHOP"});
  // Posting looks the event up without adding an entry for it.
  EXPECT_FALSE(bus()->HasListenerEntry(EventID::GO_SHOP));
}

TEST_F(BusTest, EmptiedListIsDroppedByTheNextPost) {
  EventCallback cb([] {});
  bus()->RegisterListener(EventID::HINT_CHANGE, cb);
  bus()->RemoveListener(EventID::HINT_CHANGE, cb);
  EXPECT_TRUE(bus()->HasListenerEntry(EventID::HINT_CHANGE));  // the key outlives its callbacks
  // The first post finds the key with an empty list and drops the key. The second finds no key at
  // all, hence the two different log lines.
  bus()->PostEvent(EventID::HINT_CHANGE);
  bus()->PostEvent(EventID::HINT_CHANGE);
  EXPECT_EQ(Texts(log), (std::vector<std::string>{
                            "PostEvent HINT_CHANGEbut no listener remain, Remove this key",
                            "No listeners for this event : HINT_CHANGE"}));
}

TEST_F(BusTest, RemovingFromAnUnknownEventLogsTheKey) {
  bus()->RemoveListener(EventID::GO_SETTING, EventCallback([] {}));
  EXPECT_EQ(Texts(log), std::vector<std::string>{"RemoveListener, not found key : GO_SETTING"});
}

TEST_F(BusTest, CallbacksRunInOrderWithTheParamAndDuplicatesRunTwice) {
  std::vector<std::string> calls;
  // A callback may take the parameter or, like b below, take nothing. Both kinds can sit in the
  // same list, and b runs although the post carries 7.
  EventCallback a(
      [&](const std::any& p) { calls.push_back("a" + std::to_string(std::any_cast<int>(p))); });
  EventCallback b([&] { calls.push_back("b"); });
  bus()->RegisterListener(EventID::START_LEVEL, a);
  bus()->RegisterListener(EventID::START_LEVEL, b);
  // Registering the same callback again adds a second entry instead of being ignored.
  bus()->RegisterListener(EventID::START_LEVEL, a);
  bus()->PostEvent(EventID::START_LEVEL, 7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b", "a7"}));

  // Removal takes the last occurrence only.
  calls.clear();
  bus()->RemoveListener(EventID::START_LEVEL, a);
  bus()->PostEvent(EventID::START_LEVEL, 1);
  // The list a, b, a has become a, b. Had the first a gone instead, the order would be "b", "a1".
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b"}));
  EXPECT_EQ(bus()->ListenerCount(EventID::START_LEVEL), 2u);
}

TEST_F(BusTest, PostCallsTheListAsItWasWhenItBegan) {
  std::vector<std::string> calls;
  EventCallback late([&] { calls.push_back("late"); });
  EventCallback second([&] { calls.push_back("second"); });
  // This listener edits the list that is being posted: it adds late and removes second. The
  // running post still calls second and does not call late; both changes count from the next post
  // on.
  EventCallback first([&] {
    calls.push_back("first");
    bus()->RegisterListener(EventID::COMPLETE_LEVEL, late);
    bus()->RemoveListener(EventID::COMPLETE_LEVEL, second);
  });
  bus()->RegisterListener(EventID::COMPLETE_LEVEL, first);
  bus()->RegisterListener(EventID::COMPLETE_LEVEL, second);
  bus()->PostEvent(EventID::COMPLETE_LEVEL);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  // first has to go before the second post, or it would run again and register late once more.
  // Only late is left, as second was removed during the first post.
  bus()->RemoveListener(EventID::COMPLETE_LEVEL, first);
  bus()->PostEvent(EventID::COMPLETE_LEVEL);
  EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

TEST_F(BusTest, BoundMethodsCompareByObjectAndMethod) {
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  // Two components of the same type on two objects, so bindings can differ by object alone, by
  // method alone, or not at all.
  auto* la = a->AddComponent<Listener>();
  auto* lb = b->AddComponent<Listener>();
  bus()->RegisterListener(EventID::CHANGE_LANGUAGE, EventCallback::Bind(la, &Listener::OnEvent));
  bus()->RegisterListener(EventID::CHANGE_LANGUAGE, EventCallback::Bind(lb, &Listener::OnEvent));
  bus()->RegisterListener(EventID::CHANGE_LANGUAGE,
                          EventCallback::Bind(la, &Listener::OnEventParam));
  // A fresh binding of la's OnEvent names the same listener; lb's and OnEventParam stay.
  bus()->RemoveListener(EventID::CHANGE_LANGUAGE, EventCallback::Bind(la, &Listener::OnEvent));
  // Two bindings are left: lb's OnEvent, which ignores the 5, and la's OnEventParam, which stores
  // it. Each object is therefore called once, and la's single call is the one with the parameter.
  bus()->PostEvent(EventID::CHANGE_LANGUAGE, 5);
  EXPECT_EQ(la->calls, 1);
  EXPECT_EQ(la->last, 5);
  EXPECT_EQ(lb->calls, 1);
  // A second lambda with the same body is a different listener.
  bus()->RemoveListener(EventID::CHANGE_LANGUAGE, EventCallback([] {}));
  // Removing a callback that matches none in the list leaves the count as it was.
  EXPECT_EQ(bus()->ListenerCount(EventID::CHANGE_LANGUAGE), 2u);
}

TEST_F(BusTest, ListenerLeavesWithItsDestroyedObject) {
  GameObject* level = world.CreateObject("Level_7");
  auto* l = level->AddComponent<Listener>();
  // Bind ties the callback to the component it calls; the lambda below has no object of its own
  // and is given level as its owner. Both are meant to end with level.
  bus()->RegisterListener(EventID::CHANGE_LANGUAGE, EventCallback::Bind(l, &Listener::OnEvent));
  int lambdaCalls = 0;
  bus()->RegisterListener(EventID::CHANGE_LANGUAGE, EventCallback(level, [&] { ++lambdaCalls; }));
  bus()->PostEvent(EventID::CHANGE_LANGUAGE);
  EXPECT_EQ(l->calls, 1);
  EXPECT_EQ(lambdaCalls, 1);

  // Destroy alone leaves the object pending, and the step carries it out. The count then drops to
  // 0 although nobody called RemoveListener.
  world.Destroy(level);
  world.Step(kFrame);
  EXPECT_EQ(bus()->ListenerCount(EventID::CHANGE_LANGUAGE), 0u);
  // Cleared so that the exact comparison below sees only what the next post logs.
  log.lines.clear();
  bus()->PostEvent(EventID::CHANGE_LANGUAGE);  // must not reach the freed component
  EXPECT_EQ(lambdaCalls, 1);
  // The key was still there with nothing but dead callbacks, so this is the message for an emptied
  // list and not the one for an unknown event.
  EXPECT_EQ(Texts(log), std::vector<std::string>{
                            "PostEvent CHANGE_LANGUAGEbut no listener remain, Remove this key"});
}

// A level listening for an event that never comes, started again and again: each start's dead
// callback goes when the next one registers, not only at a post.
TEST_F(BusTest, RegisteringDropsTheDeadCallbacksOfThatEvent) {
  for (int start = 0; start < 5; ++start) {
    GameObject* level = world.CreateObject("Level_7");
    auto* l = level->AddComponent<Listener>();
    bus()->RegisterListener(EventID::CHANGE_LANGUAGE, EventCallback::Bind(l, &Listener::OnEvent));
    bus()->RegisterListener(EventID::START_LEVEL, EventCallback(level, [] {}));
    // ListenerCount leaves out callbacks whose owner is gone, while StoredCallbackCount includes
    // the dead ones still held.
    EXPECT_EQ(bus()->ListenerCount(), 2u);
    // Without the clean-up on registering, each start would leave two more behind: 4 stored at
    // start 1 and 10 at start 4.
    EXPECT_EQ(bus()->StoredCallbackCount(), 2u) << "start " << start;
    world.Destroy(level);
    world.Step(kFrame);
    EXPECT_EQ(bus()->ListenerCount(), 0u);
  }
  // An unowned callback lives until removed.
  EventCallback keep([] {});
  // This registration also drops the dead callback that the fifth start left under
  // CHANGE_LANGUAGE.
  bus()->RegisterListener(EventID::CHANGE_LANGUAGE, keep);
  bus()->RegisterListener(EventID::CHANGE_LANGUAGE, EventCallback([] {}));
  EXPECT_EQ(bus()->ListenerCount(EventID::CHANGE_LANGUAGE), 2u);
  // Two live callbacks under CHANGE_LANGUAGE plus one dead under START_LEVEL make 3. Registering
  // cleans only the list of the event it registers for.
  EXPECT_EQ(bus()->StoredCallbackCount(), 3u);  // START_LEVEL's dead one waits for its event
}

TEST_F(BusTest, ListenerDestroyedDuringAPostIsSkipped) {
  GameObject* victim = world.CreateObject("Victim");
  auto* l = victim->AddComponent<Listener>();
  // DestroyImmediate removes the victim inside the running post, without waiting for a step. The
  // next callback in that same post then has no living owner, so ownership is checked right before
  // each call and not once at the start.
  bus()->RegisterListener(EventID::METEORITE_COLLISION_EARTH,
                          EventCallback([&] { world.DestroyImmediate(victim); }));
  bus()->RegisterListener(EventID::METEORITE_COLLISION_EARTH,
                          EventCallback::Bind(l, &Listener::OnEvent));
  bus()->PostEvent(EventID::METEORITE_COLLISION_EARTH);
  // Only the destroying lambda still counts. l points to a freed component by now, so the test
  // must not read l->calls.
  EXPECT_EQ(bus()->ListenerCount(EventID::METEORITE_COLLISION_EARTH), 1u);
}

TEST_F(BusTest, ThrowingListenerEndsThePostWithoutEscaping) {
  int after = 0;
  // PostEvent catches the exception and logs its what() text. The listeners after the throwing one
  // are not called in that post, so after stays 0.
  bus()->RegisterListener(EventID::START_LEVEL,
                          EventCallback([] { throw std::runtime_error("broken level"); }));
  bus()->RegisterListener(EventID::START_LEVEL, EventCallback([&] { ++after; }));
  EXPECT_NO_THROW(bus()->PostEvent(EventID::START_LEVEL));
  EXPECT_EQ(after, 0);
  EXPECT_EQ(CountLine(log, "PostEvent START_LEVEL: a listener failed: broken level"), 1);
}

TEST_F(BusTest, InstanceIsCreatedOnceOnItsOwnObject) {
  // HasInstance only looks and creates nothing, so it has to be asked before the first bus() call.
  EXPECT_FALSE(EventDispatcher::HasInstance());
  EventDispatcher* d = bus();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(EventDispatcher::HasInstance());
  EXPECT_EQ(d->gameObject()->name(), "Singleton - EventDispatcher");
  EXPECT_EQ(bus(), d);
  // The world had no objects before, so the dispatcher's own object is its single root.
  EXPECT_EQ(world.roots().size(), 1u);
}

TEST_F(BusTest, SecondDispatcherDestroysItsOwnObject) {
  EventDispatcher* first = bus();
  GameObject* dup = world.CreateObject("Dup");
  // The duplicate is noticed within AddComponent itself: the log line and the pending mark are
  // both checked before any step. Its whole object goes, not just the component.
  dup->AddComponent<EventDispatcher>();
  EXPECT_EQ(CountLine(log,
                      "An instance of EventDispatcher already exist : Singleton - EventDispatcher"
                      " So destroy this instance : Dup"),
            1);
  EXPECT_TRUE(dup->pendingDestroy());
  world.Step(kFrame);
  EXPECT_EQ(world.Find("Dup"), nullptr);
  EXPECT_EQ(bus(), first);
}

TEST_F(BusTest, DestroyedDispatcherIsReplacedByAFreshOne) {
  bus()->RegisterListener(EventID::HINT_CHANGE, EventCallback([] {}));
  // The registrations belong to the dispatcher, so destroying its object loses them. The next
  // bus() call makes a new one with an empty table under the same object name.
  world.Destroy(bus()->gameObject());
  world.Step(kFrame);
  EXPECT_FALSE(EventDispatcher::HasInstance());
  EventDispatcher* fresh = bus();
  EXPECT_FALSE(fresh->HasListenerEntry(EventID::HINT_CHANGE));
  EXPECT_EQ(fresh->gameObject()->name(), "Singleton - EventDispatcher");
}

TEST(BusWorldsTest, EachWorldHasItsOwnBus) {
  World a, b;
  int calls = 0;
  // Kept beyond the inner scope on purpose of the checks below. The pointer stays valid because
  // world a lives until the end of the test.
  EventDispatcher* da;
  {
    World::Scope s(a);
    da = EventDispatcher::Instance();
    da->RegisterListener(EventID::HINT_CHANGE, EventCallback([&] { ++calls; }));
  }
  // From here on the static lookups mean world b, which has no bus yet although a has one.
  World::Scope s(b);
  EXPECT_FALSE(EventDispatcher::HasInstance());
  EventDispatcher* db = EventDispatcher::Instance();
  EXPECT_NE(db, da);
  db->PostEvent(EventID::HINT_CHANGE);
  EXPECT_EQ(calls, 0);
  // A post through the pointer reaches a's listeners even while b's scope is open; the scope
  // decides only which bus the static lookups find.
  da->PostEvent(EventID::HINT_CHANGE);
  EXPECT_EQ(calls, 1);
}

TEST(BusWorldsTest, WorldTeardownLeavesNothingBehind) {
  // A listener that removes itself in OnDestroy while its world goes away.
  struct SelfRemoving : eng::Component {
    // The callback is owned by the component itself and kept as a member, so that OnDestroy
    // removes the very one that Start registered.
    EventCallback cb{this, [] {}};
    void Start() override {
      EventDispatcherExtension::RegisterListener(this, EventID::CHANGE_LANGUAGE, cb);
    }
    void OnDestroy() override {
      EventDispatcherExtension::RemoveListener(this, EventID::CHANGE_LANGUAGE, cb);
    }
  };
  size_t before;
  {
    World w;
    World::Scope s(w);
    EventDispatcher::Instance();
    w.CreateObject("Level")->AddComponent<SelfRemoving>();
    // The step lets Start run, so the callback is registered before the teardown begins.
    w.Step(kFrame);
    before = w.objectCount();
    // The dispatcher's object and "Level".
    EXPECT_EQ(before, 2u);
    // The bus goes first, so SelfRemoving::OnDestroy calls RemoveListener when there is none.
    // Creating a bus at that point would leave an object behind, which the count of 0 below rules
    // out.
    w.DestroyImmediate(EventDispatcher::Instance()->gameObject());
    w.DestroyImmediate(w.Find("Level"));
    EXPECT_FALSE(EventDispatcher::HasInstance());  // removing did not make a new one
    EXPECT_EQ(w.objectCount(), 0u);
  }
}

TEST_F(BusTest, ExtensionOwnsLambdasByTheComponent) {
  GameObject* go = world.CreateObject("Cell");
  auto* c = go->AddComponent<Listener>();
  int calls = 0;
  // Made without an owner. Registering it through the extension with c ties it to c, so it ends
  // with c's object.
  EventCallback cb([&] { ++calls; });
  EventDispatcherExtension::RegisterListener(c, EventID::CHANGE_LANGUAGE, cb);
  EventDispatcherExtension::PostEvent(c, EventID::CHANGE_LANGUAGE);
  EXPECT_EQ(calls, 1);
  world.Destroy(go);
  world.Step(kFrame);
  // The sender may be null. The listener died with its object, so calls stays at 1.
  EventDispatcherExtension::PostEvent(nullptr, EventID::CHANGE_LANGUAGE, 3);
  EXPECT_EQ(calls, 1);
}

TEST(EventIDTest, NamesAndValues) {
  struct Case {
    EventID id;
    int value;
    const char* name;
  };
  // Value 6 has no enumerator, and EventIDName gives its digits back as the name. EXIT_GAME and
  // CHANGE_LANGUAGE therefore sit at 5 and 7, with a gap that must not be closed up.
  const Case cases[] = {
      {EventID::NONE, 0, "NONE"},
      {EventID::START_GAME, 1, "START_GAME"},
      {EventID::COMPLETE_LEVEL, 2, "COMPLETE_LEVEL"},
      {EventID::START_LEVEL, 3, "START_LEVEL"},
      {EventID::CLAIM_DAILY_REWARD, 4, "CLAIM_DAILY_REWARD"},
      {EventID::EXIT_GAME, 5, "EXIT_GAME"},
      {static_cast<EventID>(6), 6, "6"},
      {EventID::CHANGE_LANGUAGE, 7, "CHANGE_LANGUAGE"},
      {EventID::HINT_CHANGE, 8, "HINT_CHANGE"},
      {EventID::GO_SETTING, 9, "GO_SETTING"},
      {EventID::GO_SELECT_LEVEL, 10, "GO_SELECT_LEVEL"},
      {EventID::GO_SHOP, 11, "GO_SHOP"},
      {EventID::METEORITE_COLLISION_EARTH, 12, "METEORITE_COLLISION_EARTH"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.id), c.value);
    EXPECT_EQ(EventIDName(c.id), c.name);
  }
}

// ---- constants ------------------------------------------------------------------------------

TEST(ConstantsTest, VersionAndKeyBuilders) {
  EXPECT_EQ(Config::VersionCodeAll(), 20201129);
  EXPECT_EQ(StringHelper::QuestionLevel(7), "ques_level_7");
  EXPECT_EQ(StringHelper::HintLevel(120), "hint_level_120");
  EXPECT_EQ(StringHelper::TipsLevel(0), "tips_level_0");
  // The constant already ends in an underscore, so only the number is appended.
  EXPECT_EQ(StringHelper::LEVEL_PASSED + std::to_string(3), "LEVEL_PASSED_3");
  std::string link = Config::LINK_SERVER_GET_VERSION_UPDATE;
  EXPECT_NE(link.find("/android/apps/control-new.php?code="), std::string::npos);
  // The link has to hold each of the numbered placeholders {0} to {5}.
  for (int i = 0; i < 6; ++i)
    EXPECT_NE(link.find("{" + std::to_string(i) + "}"), std::string::npos);
}

TEST(ConstantsTest, StringColorWrapsKnownColoursOnly) {
  struct Case {
    ColorString color;
    const char* expected;
  };
  // The values 3 and -1 lie outside the named colours, and their text comes back without a tag.
  const Case cases[] = {
      {ColorString::yellow, "<color=yellow>Skip video</color>"},
      {ColorString::green, "<color=green>Skip video</color>"},
      {ColorString::red, "<color=red>Skip video</color>"},
      {static_cast<ColorString>(3), "Skip video"},
      {static_cast<ColorString>(-1), "Skip video"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringHelper::StringColor("Skip video", c.color), c.expected);
}

TEST(Config2Test, EachWorldStartsWithTheDefaults) {
  World a, b;
  {
    World::Scope s(a);
    // Get returns a reference to the state of the scoped world, so the writes below are seen by
    // the next Get in a, but not by b.
    Config2& c = Config2::Get();
    EXPECT_TRUE(c.OpenAdFirstShow);
    EXPECT_TRUE(c.showSplashAdWhenResume);
    EXPECT_FALSE(c.ShowingRewardedAd);
    EXPECT_FALSE(c.OpenAdStart.has_value());
    EXPECT_FALSE(c.OffRewardedAdDt.has_value());
    c.OpenAdFirstShow = false;
    c.ShowingRewardedAd = true;
    EXPECT_FALSE(Config2::Get().OpenAdFirstShow);
  }
  World::Scope s(b);
  EXPECT_TRUE(Config2::Get().OpenAdFirstShow);
  EXPECT_FALSE(Config2::Get().ShowingRewardedAd);
}

// ---- level catalogue and configuration assets -----------------------------------------------

namespace {
// A scratch resource root for the test, the shipped one restored afterwards.
struct ResourcesDir : ::testing::Test {
  // Declared first because root is built from its path.
  ScratchDir dir;
  std::filesystem::path root = dir.path();
  // Read while the fixture is constructed, which is before SetUp changes the root.
  std::filesystem::path shipped = eng::Resources::Root();
  LogCapture log;
  void SetUp() override {
    std::filesystem::create_directories(root / "Levels");
    std::filesystem::create_directories(root / "Config");
    eng::Resources::SetRoot(root);
  }
  // The root is static state that outlives the fixture, so without this later tests would read
  // from the scratch folder.
  void TearDown() override { eng::Resources::SetRoot(shipped); }
  // The temporary stream closes at the end of the statement, so the file is complete when a loader
  // opens it. Writing the same path again replaces the text.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};
}  // namespace

TEST(DataLevelsTest, GetLevelIgnoresTheList) {
  DataLevels levels;
  // The list holds neither the number nor a name of the expected form: GetLevel builds "Level_7"
  // from the 7 it is given.
  levels.lsLevel = {{1, "Something_else"}};
  DataLevel l = levels.GetLevel(7);
  EXPECT_EQ(l.ID, 7);
  EXPECT_EQ(l.NAME_LEVEL, "Level_7");
}

TEST_F(ResourcesDir, CatalogueListsWhatTheFileListsAndReportsEachBadLine) {
  for (const char* f : {"Level_1.json", "Level_2.json", "Level_5.json", "Level_9.json"})
    Write(std::string("Levels/") + f, "{}");
  Write("Config/LevelCatalogue.txt",
        "# levels\n1\n  2  # a comment\n\n5\nfive\n07\n2\n3\n9\r\n12\n0\n");
  DataLevels levels = DataLevels::LoadFromResources();
  std::vector<int> ids;
  for (const DataLevel& l : levels.lsLevel) {
    ids.push_back(l.ID);
    EXPECT_EQ(l.NAME_LEVEL, "Level_" + std::to_string(l.ID));
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 5, 9}));
  const char* reports[] = {
      "Config/LevelCatalogue.txt:6: expected a level number from 1 to 99999 (one a line, # for "
      "comments), found 'five'",
      "Config/LevelCatalogue.txt:7: expected a level number",
      "found '07'",
      "Config/LevelCatalogue.txt:8: level 2 is listed twice (first on line 3)",
      "Config/LevelCatalogue.txt:9: level 3 comes after level 5; the catalogue is in ascending",
      "Config/LevelCatalogue.txt:11: level 12 is listed but its template Levels/Level_12.json is "
      "missing",
      "Config/LevelCatalogue.txt:12: expected a level number",
  };
  for (const char* r : reports) EXPECT_EQ(log.Count(eng::LogLevel::Error, {r}), 1) << r;
  // The seven fragments above cover six log lines, as two of them check the report for '07'. Level
  // 3 has no template either, but is reported only for its order.
  EXPECT_EQ(log.lines.size(), 6u);

  EXPECT_TRUE(levels.Contains(5));
  EXPECT_FALSE(levels.Contains(3));
  EXPECT_EQ(levels.First(), 1);
  // NextAfter gives the smallest listed level above the one passed, which need not be listed
  // itself: 3 leads to 5. Past the last level, as for 9 and 40, it gives 0.
  const std::pair<int, int> next[] = {{1, 2}, {2, 5}, {3, 5}, {5, 9}, {9, 0}, {40, 0}, {0, 1}};
  for (auto [from, to] : next) EXPECT_EQ(levels.NextAfter(from), to) << from;
}

TEST_F(ResourcesDir, CatalogueWithoutItsFileIsEmptyAndReported) {
  // A template is there, yet the result is empty: levels come from the catalogue file alone, not
  // from what the folder holds. First() then gives 0.
  Write("Levels/Level_1.json", "{}");
  DataLevels levels = DataLevels::LoadFromResources();
  EXPECT_TRUE(levels.lsLevel.empty());
  EXPECT_EQ(levels.First(), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error,
                      {"no level catalogue Config/LevelCatalogue.txt under " + root.string()}),
            1);
}

TEST_F(ResourcesDir, GameConfigReadsAmountsAndRejectsBadFiles) {
  Write("Config/GameConfig.json", R"({"lsDailyRewardWood": [1, 2, 3, 4, 5, 6, 10]})");
  EXPECT_EQ(GameConfig::LoadFromResources().lsDailyRewardWood,
            (std::vector<int>{1, 2, 3, 4, 5, 6, 10}));
  EXPECT_TRUE(log.lines.empty());

  struct Case {
    const char* text;
    const char* message;  // part of the reported line
  };
  // Broken JSON, a missing key, a wrong top-level type, a wrong element type, a negative amount
  // and a short list. The index in a message counts from 0, so "two" is reported at [1].
  const Case cases[] = {
      {"{not json", "line 1, column "},
      {R"({"lsDailyReward": [1]})", "expected an object with \"lsDailyRewardWood\""},
      {R"([1, 2, 3])", "expected an object with \"lsDailyRewardWood\""},
      {R"({"lsDailyRewardWood": [1, "two", 3, 4, 5, 6, 7]})", "lsDailyRewardWood[1] = \"two\""},
      {R"({"lsDailyRewardWood": [1, 2, -3, 4, 5, 6, 7]})", "lsDailyRewardWood[2] = -3"},
      {R"({"lsDailyRewardWood": [1, 2, 3]})", "has 3 entries, expected one per day"},
  };
  const std::vector<int> builtIn = GameConfig{}.lsDailyRewardWood;
  for (const Case& c : cases) {
    log.lines.clear();
    Write("Config/GameConfig.json", c.text);
    // One bad entry rejects the whole file; the good amounts before it are not kept.
    EXPECT_EQ(GameConfig::LoadFromResources().lsDailyRewardWood, builtIn) << c.text;
    EXPECT_EQ(log.Count(eng::LogLevel::Error, {"Config/GameConfig.json", c.message}), 1) << c.text;
    EXPECT_EQ(log.Count(eng::LogLevel::Error, {"GameConfig: ", "using the built-in amounts"}), 1)
        << c.text;
  }
}

TEST(DataLevelsTest, ShippedResourcesFormAWholeCatalogue) {
  LogCapture log;
  // No fixture here, so this reads the real resource root.
  DataLevels levels = DataLevels::LoadFromResources();
  GameConfig config = GameConfig::LoadFromResources();
  EXPECT_EQ(log.Count(eng::LogLevel::Error, {"GameConfig"}), 0);
  EXPECT_GE(config.lsDailyRewardWood.size(), 7u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, {"LevelCatalogue"}), 0);
  // An assertion that stops the test, as there is no first level to check in an empty list.
  ASSERT_FALSE(levels.lsLevel.empty());
  EXPECT_EQ(levels.First(), 1);
}

TEST_F(ResourcesDir, DataContainsLoadsBothAssetsWhenItAwakes) {
  for (const char* f : {"Levels/Level_1.json", "Levels/Level_2.json"}) Write(f, "{}");
  Write("Config/LevelCatalogue.txt", "1\n2\n");
  Write("Config/GameConfig.json", R"({"lsDailyRewardWood": [2, 2, 2, 2, 2, 2, 9]})");
  World w;
  auto* data = w.CreateObject("GameController")->AddComponent<DataContains>();
  // No step has run, so both assets were loaded within AddComponent.
  EXPECT_TRUE(data->loaded());
  EXPECT_EQ(data->dataLevels.lsLevel.size(), 2u);
  EXPECT_EQ(data->GameConfig.lsDailyRewardWood[6], 9);
}

// ---- MyGameConfig ---------------------------------------------------------------------------

TEST(MyGameConfigTest, FirstInstanceStaysAndPicksIdentifiersByTestFlag) {
  World w;
  World::Scope s(w);
  // Unlike the event bus, asking for this instance does not create one.
  EXPECT_EQ(MyGameConfig::Instance(), nullptr);
  auto* first = w.CreateObject("Config")->AddComponent<MyGameConfig>();
  GameObject* later = w.CreateObject("Config (1)");
  later->AddComponent<MyGameConfig>();
  first->gameObject()->AddComponent<MyGameConfig>();  // a duplicate on the kept object
  w.Step(kFrame);
  EXPECT_EQ(MyGameConfig::Instance(), first);
  // A duplicate on an object of its own takes that object along. One on the kept object loses only
  // the component, or the first instance would be destroyed with it.
  EXPECT_EQ(w.Find("Config (1)"), nullptr);
  EXPECT_EQ(first->gameObject()->GetComponents<MyGameConfig>().size(), 1u);

  first->videoUnitIdProduction = "video-prod";
  first->videoUnitIdTest = "video-test";
  first->appOpenUnitIdProduction = "open-prod";
  first->appOpenUnitIdTest = "open-test";
  EXPECT_EQ(first->VideoUnitId(), "video-prod");
  EXPECT_EQ(first->AppOpenUnitId(), "open-prod");
  // The flag is consulted on each call, so switching it changes the identifiers of an existing
  // instance at once.
  first->test = true;
  EXPECT_EQ(first->VideoUnitId(), "video-test");
  EXPECT_EQ(first->AppOpenUnitId(), "open-test");
}

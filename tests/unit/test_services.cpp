// The desktop services behind the facades (settings file, the ad card, the analytics file, the
// HTTP remote configuration) and the facades' own rules that lean on them.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "core/BaseLevel.h"
#include "core/Config2.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/GameLinks.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopAdNetwork.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/HttpRemoteConfig.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/RemoteConfigController.h"
#include "shell/BackObj.h"
#include "shell/BaseScenes.h"
#include "shell/ConfirmBox.h"
#include "shell/SceneFlow.h"
#include "tests/unit/TestSupport.h"

using eng::DateTime;
using eng::LogLevel;
using eng::World;
using qvtest::LogCapture;
using qvtest::ScratchDir;
using Json = nlohmann::json;

namespace {

// One step at sixty per second. The Run helpers below turn seconds into steps with the same 60,
// rounding to nearest: 1.1 s becomes 66 steps, so the two must change together.
constexpr float kFrame = 1.0f / 60.0f;

// The temporary stream is destroyed at the end of the statement, so the text is flushed and the
// file closed before the caller's next line reads it. An existing file is replaced.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Parse throws on a blank or broken line, so a malformed file fails the test instead of giving
// fewer entries. A final newline adds no extra element.
std::vector<Json> JsonLines(const std::string& path) {
  std::vector<Json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
  return out;
}

}  // namespace

// --- settings.json ---

TEST(DesktopSettingsTest, ReadsTheSwitchesAndKeepsDefaultsForWhatIsWrong) {
  // A wrong value costs just its own key: with "ads": false the ads switch stays at its default of
  // true, while the address beside it is still read. Text that is not a JSON object gives the
  // defaults for both.
  struct Case {
    const char* text;
    bool ads;
    const char* url;
    const char* problem;  // part of the one message, or "" for none
  } cases[] = {
      {"{}", true, "", ""},
      {R"({"ads": "unavailable"})", false, "", ""},
      {R"({"ads": "available", "remote_config_url": "http://127.0.0.1:8080/rc"})", true,
       "http://127.0.0.1:8080/rc", ""},
      {R"({"ads": false, "remote_config_url": "http://h/x"})", true, "http://h/x",
       "\"ads\": expected \"available\" or \"unavailable\", found false"},
      {R"({"remote_config_url": 12})", true, "", "\"remote_config_url\": expected a text"},
      {R"({"adverts": "unavailable"})", true, "", "unknown key \"adverts\""},
      {R"({"ads": "unavailable",)", true, "", "not valid JSON"},
      {R"(["ads"])", true, "", "expected a JSON object at the top, found a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    eng::DesktopSettings s = eng::DesktopSettings::Parse(c.text, "data/settings.json");
    EXPECT_EQ(s.adsAvailable, c.ads);
    EXPECT_EQ(s.remoteConfigUrl, c.url);
    // The first character decides: "" starts with the terminating zero and so means that no
    // message is expected.
    if (*c.problem) {
      ASSERT_EQ(s.problems.size(), 1u);
      EXPECT_NE(s.problems[0].find(c.problem), std::string::npos) << s.problems[0];
      // The problem has to be in the returned list and also in the log, where the file name given
      // to Parse says which file to correct.
      EXPECT_EQ(log.Count(LogLevel::Error, {"data/settings.json: ", c.problem}), 1);
    } else {
      EXPECT_TRUE(s.problems.empty());
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
  }
}

// Load takes the folder and finds settings.json in it. The second half writes that file into the
// same folder, which shows that the first answer came from its absence.
TEST(DesktopSettingsTest, AMissingFileIsTheDefaults) {
  ScratchDir dir;
  LogCapture log;
  eng::DesktopSettings s = eng::DesktopSettings::Load(dir.path().string());
  EXPECT_TRUE(s.adsAvailable);
  EXPECT_TRUE(s.remoteConfigUrl.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  WriteFile(dir.File("settings.json"), R"({"ads": "unavailable"})");
  EXPECT_FALSE(eng::DesktopSettings::Load(dir.path().string()).adsAvailable);
}

// --- analytics.jsonl ---

TEST(DesktopAnalyticsTest, EachEventAndPropertyIsOneTypedLine) {
  ScratchDir dir;
  LogCapture log;
  const std::string file = dir.File("analytics.jsonl");
  // A fixed clock makes the time text predictable: 10:00:03 plus 0.25 s has to be written as
  // 10:00:03.250.
  eng::DesktopAnalytics a(file,
                          [] { return DateTime::Of(2026, 1, 15, 10, 0, 3).AddSeconds(0.25); });
  // The C++ type of the argument picks the type written: 4 is an integer and 12.0f a floating
  // value, even though the latter is whole.
  a.LogEvent("time_play_level", {{"level", 4}, {"time", 12.0f}});
  a.LogEvent("action_click_btn", {{"action", "Hint"}});
  a.SetUserProperty("choose_level", "12");

  // The analytics object is still alive here, so the three lines must reach the disk as they are
  // logged and not when it is destroyed.
  std::vector<Json> lines = JsonLines(file);
  ASSERT_EQ(lines.size(), 3u);
  std::string first;
  std::getline(std::ifstream(file), first);
  // Compared as raw text, because parsed objects compare equal whatever their key order. This pins
  // the order of the fields and the 12.0, which keeps a floating value distinct from an integer.
  EXPECT_EQ(first, R"({"time":"2026-01-15 10:00:03.250","kind":"event","name":"time_play_level",)"
                   R"("params":{"level":{"type":"integer","value":4},)"
                   R"("time":{"type":"floating","value":12.0}}})");
  EXPECT_EQ(lines[1]["params"]["action"], (Json{{"type", "string"}, {"value", "Hint"}}));
  EXPECT_EQ(lines[2]["kind"], "user_property");
  EXPECT_EQ(lines[2]["name"], "choose_level");
  EXPECT_EQ(lines[2]["params"]["value"]["value"], "12");
  // The log line is the short form for people: the same 12.0f is printed as 12, without types.
  EXPECT_EQ(log.Count(LogLevel::Info, {"Analytics: time_play_level(level=4, time=12)"}), 1);
}

TEST(DesktopAnalyticsTest, TheDependencyCheckAnswersAfterAShortWhile) {
  ScratchDir dir;
  LogCapture log;
  struct Case {
    std::string path;
    eng::DependencyStatus status;
  } cases[] = {
      {dir.File("sub/analytics.jsonl"), eng::DependencyStatus::Available},
      // A folder where the file should be: it cannot be written.
      {dir.path().string(), eng::DependencyStatus::UnavailablePermission},
  };
  for (const Case& c : cases) {
    // No event is logged in this test, so no clock is passed. The first path lies in a folder
    // "sub" that the test does not create, and it still has to count as available.
    eng::DesktopAnalytics a(c.path, nullptr);
    std::optional<eng::DependencyStatus> answer;
    a.CheckDependencies([&](eng::DependencyStatus s) { answer = s; });
    // A zero step and then half the waiting time must leave the question open. The next full step
    // brings the total to 1.5 times kCheckSeconds, past the point where the answer is due.
    a.Advance(0);
    a.Advance(eng::DesktopAnalytics::kCheckSeconds * 0.5);
    EXPECT_FALSE(answer.has_value());
    a.Advance(eng::DesktopAnalytics::kCheckSeconds);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.status) << c.path;
  }
  // Counted after both cases, so the writable path must not have added an error of its own.
  EXPECT_EQ(log.Count(LogLevel::Error, {"cannot be written"}), 1);
}

// --- remote configuration over HTTP ---

namespace {

// A local endpoint the tests start: /rc answers `body` with `status`, counting requests.
struct ConfigServer {
  // Requests are handled on the server's threads while the test thread changes the reply. The
  // mutex keeps body and status a matching pair, and hits is atomic so that tests can read it
  // without the lock.
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex mutex;
  std::string body = "{}";
  int status = 200;
  std::atomic<int> hits{0};

  ConfigServer() {
    server.Get("/rc", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      std::lock_guard<std::mutex> lock(mutex);
      res.status = status;
      res.set_content(body, "application/json");
    });
    // Binding comes before the thread starts, so the port is known and Url() is valid as soon as
    // the constructor returns. The system picks a free port, which lets test runs share a machine.
    port = server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until the server is stopped, hence the thread of its own.
    thread = std::thread([this] { server.listen_after_bind(); });
    // Waits at most 500 times 2 ms, about one second, for the server to start running, so that a
    // test's first request does not race with the start.
    for (int i = 0; i < 500 && !server.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ~ConfigServer() {
    // stop() makes the listening call return, and join can finish after that. In the other order
    // join would wait forever.
    server.stop();
    if (thread.joinable()) thread.join();
  }
  // Takes effect from the next request. The text and the code change under one lock, so a reply
  // cannot mix an old body with a new status.
  void Serve(std::string text, int code = 200) {
    std::lock_guard<std::mutex> lock(mutex);
    body = std::move(text);
    status = code;
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/rc"; }
};

// Tests move time by assigning to now, which the configurations made here read through their
// clock. The declaration order matters: dir must exist before stateFile is derived from it.
struct HttpRemoteTest : ::testing::Test {
  ScratchDir dir;
  LogCapture log;
  ConfigServer server;
  DateTime now = DateTime::Of(2026, 1, 15, 10, 0, 0).WithKind(eng::DateTimeKind::Utc);
  std::string stateFile = dir.File("remote_config.json");

  // Every object made here shares stateFile, so calling Make a second time plays the part of the
  // next launch of the game.
  std::unique_ptr<eng::HttpRemoteConfig> Make(const std::string& url) {
    return std::make_unique<eng::HttpRemoteConfig>(url, stateFile, [this] { return now; });
  }
  // Fetches and delivers the answer; the callback must come from Advance, on this thread.
  eng::FetchTaskResult Fetch(eng::HttpRemoteConfig& rc) {
    std::optional<eng::FetchTaskResult> result;
    std::thread::id calledOn;
    rc.Fetch(RemoteConfigController::kCacheExpirationSeconds, [&](eng::FetchTaskResult r) {
      result = r;
      calledOn = std::this_thread::get_id();
    });
    // An answer given inside Fetch itself would run the caller's code before the call returned, so
    // the result must still be empty at this point.
    EXPECT_FALSE(result.has_value()) << "answered inside the call";
    // The request runs in real time, while the answer is handed over by Advance. The loop
    // therefore alternates steps with 2 ms sleeps and gives up after 2000 rounds, about four
    // seconds of sleeping.
    for (int i = 0; i < 2000 && !result; ++i) {
      rc.Advance(kFrame);
      if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(result.has_value()) << "no answer";
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    // Without an answer this gives Canceled, which the tests never expect, so their comparison
    // fails instead of an empty optional being read.
    return result.value_or(eng::FetchTaskResult::Canceled);
  }
  // Fetched values stay inactive until this is called. The zero step lets pending work complete
  // without moving time on.
  void Activate(eng::HttpRemoteConfig& rc) {
    rc.Activate(nullptr);
    rc.Advance(0);
  }
};

struct Shop {
  int hints = 0;
  std::string name;
};
// nlohmann::json finds this function through the namespace of Shop, so the two have to stay
// together. at() throws when a key is absent, which makes an incomplete object an error instead of
// a half-filled Shop.
void from_json(const Json& j, Shop& s) {
  j.at("hints").get_to(s.hints);
  j.at("name").get_to(s.name);
}

}  // namespace

TEST_F(HttpRemoteTest, ValuesFromTheServerReachTheGameWithTheReadingRules) {
  // One reply covers the reading rules: numbers and booleans as such and as text, a word where a
  // number is wanted, a decimal comma, an object, a text holding unfinished JSON, and a null.
  server.Serve(R"({"default_hint": "5", "level_show_reward_end_game": "abc",
                  "time_appear_reward_in_level": 2.25, "delay_show_reward_in_level": "3,5",
                  "on_share_add_hint": true, "levels_show_rate": "7.15",
                  "shop": {"hints": 3, "name": "pack"}, "broken": "{\"hints\": 1",
                  "gone": null})");
  World world;
  World::Scope scope(world);
  eng::Platform& p = eng::Platform::Install(world, eng::Platform::Scripted());
  // The scripted service is replaced before AnalyticsController exists, so the start-up fetch
  // already goes to the local server.
  p.remoteConfig = Make(server.Url());
  world.CreateObject("AnalyticsController")->AddComponent<AnalyticsController>();
  // Steps the world until the log reports the data as ready. The sleep gives the real request time
  // to finish, and the limit of 2000 rounds turns a lost answer into a failed check below.
  for (int i = 0; i < 2000 && !log.Count(LogLevel::Info, {"Remote data loaded and ready"}); ++i) {
    world.Step(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(log.Count(LogLevel::Info, {"Fetch completed successfully!"}), 1);
  ASSERT_EQ(log.Count(LogLevel::Info, {"Remote data loaded and ready (last fetch time "
                                       "2026-01-15 10:00:00)."}),
            1);

  EXPECT_EQ(RemoteConfigController::GetIntConfig("default_hint", 2), 5);
  // "abc" is no number, so the call's own default is returned. Asking again with 9 shows that the
  // 5 was the caller's value and not something stored.
  EXPECT_EQ(RemoteConfigController::GetIntConfig("level_show_reward_end_game", 5), 5);
  EXPECT_EQ(RemoteConfigController::GetIntConfig("level_show_reward_end_game", 9), 9);
  EXPECT_FLOAT_EQ(RemoteConfigController::GetFloatConfig("time_appear_reward_in_level", 1), 2.25f);
  // "3,5" is not read as 3.5, nor cut short to 3: the comma makes the whole text invalid and the
  // default of 210 is used.
  EXPECT_FLOAT_EQ(RemoteConfigController::GetFloatConfig("delay_show_reward_in_level", 210), 210);
  EXPECT_TRUE(RemoteConfigController::GetBoolConfig("on_share_add_hint", false));
  EXPECT_EQ(RemoteConfigController::GetStringConfig("levels_show_rate", "x"), "7.15");
  // Not served: the registered default beats the call's own.
  EXPECT_EQ(RemoteConfigController::GetIntConfig("percent_reward_3_accumulate", 10), 5);
  EXPECT_FLOAT_EQ(RemoteConfigController::GetFloatConfig("level_show_reward_in_level", 8), 4);
  // A key served as null counts as not served at all.
  EXPECT_FALSE(RemoteConfigController::GetConfig("gone").known());

  std::optional<Shop> shop;
  ASSERT_TRUE(RemoteConfigController::GetJsonConfig("shop", shop));
  EXPECT_EQ(shop->hints, 3);
  EXPECT_EQ(shop->name, "pack");
  // shop still holds the pack from the successful read. A failed read must empty it, so that a
  // caller cannot go on with the previous value.
  EXPECT_FALSE(RemoteConfigController::GetJsonConfig("broken", shop));
  EXPECT_FALSE(shop.has_value());
  EXPECT_EQ(log.Count(LogLevel::Error, {"GetJsonConfig ", "Shop , key broken, exception: "}), 1);
  EXPECT_FALSE(RemoteConfigController::GetJsonConfig("missing", shop));
}

// The clock starts at 10:00. At 15:54 the first fetch is still fresh, and at 16:06 it has passed
// six hours. The hit counter tells an answer from the cache from a real request, since both report
// Completed.
TEST_F(HttpRemoteTest, ASuccessfulFetchIsCachedForSixHoursAndKeptAcrossLaunches) {
  server.Serve(R"({"default_hint": "5"})");
  auto rc = Make(server.Url());
  EXPECT_EQ(Fetch(*rc), eng::FetchTaskResult::Completed);
  EXPECT_FALSE(rc->GetValue("default_hint").known());  // fetched, not yet active
  Activate(*rc);
  EXPECT_EQ(rc->GetValue("default_hint").text, "5");
  EXPECT_EQ(server.hits, 1);

  // The server changes its answer at once, yet 5 must remain in use until the cache has run out
  // and the newly fetched values are activated.
  server.Serve(R"({"default_hint": "6"})");
  now = now.AddHours(5.9);
  EXPECT_EQ(Fetch(*rc), eng::FetchTaskResult::Completed);  // from the cache
  EXPECT_EQ(server.hits, 1);
  // An answer from the cache leaves the status at Success, as a real fetch would.
  EXPECT_EQ(rc->Info().status, eng::LastFetchStatus::Success);

  // The next launch starts with what was active, and the cache still holds.
  rc = Make(server.Url());
  // No fetch or activation has happened on this new object: the value comes from the state file
  // and is still marked as Remote.
  EXPECT_EQ(rc->GetValue("default_hint").text, "5");
  EXPECT_EQ(rc->GetValue("default_hint").source, eng::ValueSource::Remote);
  EXPECT_EQ(Fetch(*rc), eng::FetchTaskResult::Completed);
  EXPECT_EQ(server.hits, 1);

  now = now.AddHours(0.2);  // past six hours since the fetch
  EXPECT_EQ(Fetch(*rc), eng::FetchTaskResult::Completed);
  EXPECT_EQ(server.hits, 2);
  Activate(*rc);
  EXPECT_EQ(rc->GetValue("default_hint").text, "6");

  // Another address does not reuse the cache.
  auto other = std::make_unique<eng::HttpRemoteConfig>(server.Url() + "?v=2", stateFile,
                                                       [this] { return now; });
  EXPECT_EQ(Fetch(*other), eng::FetchTaskResult::Completed);
  EXPECT_EQ(server.hits, 3);
}

TEST_F(HttpRemoteTest, FailuresKeepTheActiveValues) {
  server.Serve(R"({"default_hint": "5"})");
  auto rc = Make(server.Url());
  // The two keys cover both fallbacks: default_hint has a remote value of 5 that must win over 2,
  // while on_rate_low is never served and must stay a default.
  rc->SetDefaults({{"default_hint", 2}, {"on_rate_low", true}}, nullptr);
  Fetch(*rc);
  Activate(*rc);
  // Seven hours make the cache stale, so the cases below really send requests. A failure must not
  // renew it, or the next case would be answered from the cache with Completed.
  now = now.AddHours(7);

  // The sizes are chosen so that each limit is hit alone. The long text has 2 << 20 = 2097152
  // characters, twice the limit of 1048576. The nested list has 800000 brackets, which fits the
  // size limit and so is refused for its depth. The 429 case comes last because it blocks the
  // requests after it.
  struct Case {
    std::string body;
    int status;
    eng::FetchFailureReason reason;
    const char* warning;
  } cases[] = {
      {"[1, 2]", 200, eng::FetchFailureReason::Error, "expected a JSON object of key -> value"},
      {"<html>", 200, eng::FetchFailureReason::Error, "the answer is not JSON"},
      // Bounded replies: too big to keep, too deep to turn back to text.
      {R"({"shop": ")" + std::string(2 << 20, 'x') + "\"}", 200, eng::FetchFailureReason::Error,
       "larger than 1048576 bytes"},
      {R"({"shop": )" + std::string(400000, '[') + std::string(400000, ']') + "}", 200,
       eng::FetchFailureReason::Error, "nested deeper than 64"},
      {"{}", 500, eng::FetchFailureReason::Error, "HTTP/1.1 500"},
      {"{}", 429, eng::FetchFailureReason::Throttled, ""},
  };
  for (const Case& c : cases) {
    // Cut to 40 characters, since two of the bodies are far too long to print in a failure
    // message.
    SCOPED_TRACE(c.body.substr(0, 40));
    server.Serve(c.body, c.status);
    EXPECT_EQ(Fetch(*rc), eng::FetchTaskResult::Faulted);
    EXPECT_EQ(rc->Info().status, eng::LastFetchStatus::Failure);
    EXPECT_EQ(rc->Info().reason, c.reason);
    if (*c.warning) {
      EXPECT_EQ(log.Count(LogLevel::Warning, {c.warning}), 1);
    }
    EXPECT_EQ(rc->GetValue("default_hint").text, "5");
    EXPECT_EQ(rc->GetValue("on_rate_low").source, eng::ValueSource::Default);
  }
  // Throttled: no request until the end time.
  const int hits = server.hits;
  EXPECT_EQ(rc->Info().throttledEndTime, now.AddSeconds(eng::HttpRemoteConfig::kThrottleSeconds));
  EXPECT_EQ(Fetch(*rc), eng::FetchTaskResult::Faulted);
  EXPECT_EQ(server.hits, hits);
}

TEST_F(HttpRemoteTest, WithoutAnAddressOnlyTheDefaultsApply) {
  // A run with an address comes first, so that the state file holds an activated 5. Without it the
  // test could not tell ignored values from absent ones.
  server.Serve(R"({"default_hint": "5"})");
  auto withUrl = Make(server.Url());
  Fetch(*withUrl);
  Activate(*withUrl);
  ASSERT_TRUE(std::filesystem::exists(stateFile));

  auto rc = Make("");
  rc->SetDefaults({{"default_hint", 2}}, nullptr);
  // Even with nothing to ask, the refusal arrives through Advance like any other answer, as the
  // Fetch helper checks.
  EXPECT_EQ(Fetch(*rc), eng::FetchTaskResult::Faulted);
  EXPECT_EQ(rc->requestsSent(), 0);
  Activate(*rc);
  // The default was given as the number 2 and is read back as text, the form in which values are
  // held.
  EXPECT_EQ(rc->GetValue("default_hint").text, "2");
  EXPECT_EQ(rc->GetValue("default_hint").source, eng::ValueSource::Default);
  EXPECT_EQ(log.Count(LogLevel::Info, {"no remote_config_url in settings.json"}), 1);
}

TEST_F(HttpRemoteTest, KeptValuesWaitForTheRemoteConfigurationToStart) {
  // What an earlier launch left: fetched an hour ago, activated.
  WriteFile(stateFile, R"({"url": ")" + server.Url() +
                           R"(", "fetch_time": "2026-01-15 09:00:00",
                              "fetched": {"default_hint": "5"}, "active": {"default_hint": "5"}})");
  World world;
  World::Scope scope(world);
  eng::Platform& p = eng::Platform::Install(world, eng::Platform::Scripted());
  p.remoteConfig = Make(server.Url());
  // The file already holds 5, but until the controller has started the remote configuration the
  // facade answers with the caller's 2.
  EXPECT_EQ(RemoteConfigController::GetIntConfig("default_hint", 2), 2);
  world.CreateObject("AnalyticsController")->AddComponent<AnalyticsController>();
  // Five steps without sleeping are enough, because nothing has to travel over the network.
  for (int i = 0; i < 5; ++i) world.Step(kFrame);
  EXPECT_EQ(RemoteConfigController::GetIntConfig("default_hint", 2), 5);
  EXPECT_EQ(server.hits, 0);  // the cache is an hour old
}

// A saved state with values of the wrong kind is reported and ignored, never fatal.
TEST_F(HttpRemoteTest, ASavedStateOfTheWrongShapeIsReportedAndIgnored) {
  // The first state has a number as its address. The second has the right address but a list as
  // its fetch time, so the check has to cover both fields.
  const std::string cases[] = {
      R"({"url": 7, "fetch_time": "2026-01-15 09:00:00", "fetched": {"default_hint": "5"}})",
      R"({"url": ")" + server.Url() + R"(", "fetch_time": [1], "fetched": {"default_hint": "5"}})",
  };
  for (const std::string& text : cases) {
    // Cleared for each case, so that the count of one belongs to this state alone.
    log.lines.clear();
    WriteFile(stateFile, text);
    auto rc = Make(server.Url());
    EXPECT_EQ(log.Count(LogLevel::Error, {"RemoteConfig: ", "expected a string"}), 1) << text;
    EXPECT_NE(rc->GetValue("default_hint").text, "5") << text;
  }
}

// --- the ad card ---

namespace {

// Members are built in this order: the world, its scope, then the platform installed in it. net
// points into platform.ads, which owns the network, and becomes invalid when UseNetwork puts in
// another.
struct AdCardTest : ::testing::Test {
  LogCapture log;
  World world;
  World::Scope scope{world};
  eng::Platform& platform = eng::Platform::Install(world, eng::Platform::Scripted());
  eng::DesktopAdNetwork* net = nullptr;
  std::vector<std::string> events;

  void SetUp() override { UseNetwork(true); }
  void UseNetwork(bool available) {
    auto n = std::make_unique<eng::DesktopAdNetwork>(available);
    // The raw pointer is taken before the move, which leaves n empty.
    net = n.get();
    platform.ads = std::move(n);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // All three callbacks write to the same list, so a test can check the order of the calls as well
  // as their number.
  eng::RewardedCallbacks Recording() {
    eng::RewardedCallbacks cb;
    cb.onEarnedReward = [this] { events.push_back("reward"); };
    cb.onClosed = [this] { events.push_back("closed"); };
    cb.onFailed = [this](const std::string& e) { events.push_back("failed: " + e); };
    return cb;
  }
  void LoadVideo() {
    net->LoadRewarded("unit", [](bool, const std::string&) {});
    // A load takes one second. The extra tenth keeps the result clear of the boundary.
    Run(1.1);
  }
  std::string Countdown() {
    eng::GameObject* c = world.Find(std::string(eng::DesktopAdNetwork::kCardName) + "/Countdown");
    return c ? c->GetComponent<eng::Text>()->text : "<none>";
  }
  // Press and release get a frame each, so the world sees the pointer go down before it goes up. A
  // tap therefore moves time on by two frames.
  void Tap(eng::Vec2 canvas) {
    eng::Input& in = world.Get<eng::Input>();
    in.feed().PointerDown(0, in.CanvasToScreen(canvas));
    Frames(1);
    in.feed().PointerUp(0, in.CanvasToScreen(canvas));
    Frames(1);
  }
  // Without a card this returns the zero point, so a tap there lands in the middle of the canvas.
  eng::Vec2 CloseButton() {
    eng::GameObject* b = world.Find(std::string(eng::DesktopAdNetwork::kCardName) + "/CloseButton");
    return b ? b->transform().localPosition().xy() : eng::Vec2{};
  }
};

}  // namespace

TEST_F(AdCardTest, AVideoLoadsInASecondThenCountsDownOverEverythingAndRewards) {
  // An optional keeps "no answer yet" apart from "answered with a failure", which a plain bool
  // could not do.
  std::optional<bool> loaded;
  net->LoadRewarded("unit", [&](bool ok, const std::string&) { loaded = ok; });
  Run(0.9);
  EXPECT_FALSE(loaded.has_value());
  EXPECT_FALSE(net->IsRewardedReady());
  Run(0.2);
  ASSERT_EQ(loaded, std::optional<bool>(true));
  ASSERT_TRUE(net->IsRewardedReady());

  // A game button right under the card's middle.
  eng::GameObject* game = world.CreateObject("GameCanvas");
  // The button is under a canvas of its own, and the card must sort above it to take the tap. The
  // same tap is repeated after closing to show that the button does work.
  game->AddComponent<eng::Canvas>()->sortingOrder = 100;
  eng::GameObject* under = world.CreateObject("Under", game);
  under->transform().SetSizeDelta({300, 300});
  under->AddComponent<eng::Image>();
  int gameClicks = 0;
  under->AddComponent<eng::Button>()->onClick.AddListener([&] { ++gameClicks; });

  net->ShowRewarded(Recording());
  EXPECT_FALSE(net->IsRewardedReady());  // one show per load
  eng::GameObject* card = net->card();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->GetComponent<eng::Canvas>()->sortingOrder, eng::DesktopAdNetwork::kSortingOrder);
  EXPECT_EQ(Countdown(), "5");
  Tap({0, 0});
  EXPECT_EQ(gameClicks, 0);
  // With the two frames of the tap, 152 frames or about 2.53 s have passed. About 2.47 s remain
  // and the display says 3, so the countdown rounds up.
  Run(2.5);
  EXPECT_EQ(Countdown(), "3");
  EXPECT_TRUE(events.empty());
  // This brings the total to 302 frames, just over five seconds, so the card closes by itself. The
  // reward is reported before the closing.
  Run(2.5);
  EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
  EXPECT_EQ(world.Find(eng::DesktopAdNetwork::kCardName), nullptr);
  Tap({0, 0});
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdCardTest, TheCloseButtonEndsAVideoWithoutReward) {
  LoadVideo();
  net->ShowRewarded(Recording());
  Run(2);
  Tap(CloseButton());
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
  EXPECT_FALSE(net->showing());
  EXPECT_EQ(world.Find(eng::DesktopAdNetwork::kCardName), nullptr);
  // Runs past the moment at which the countdown would have ended: a closed video must not pay out
  // later.
  Run(5);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(AdCardTest, SwitchedOffNothingLoadsOrShows) {
  UseNetwork(false);
  std::string error;
  // A success would store "loaded", so a failing comparison shows what happened instead of an
  // empty text.
  net->LoadRewarded("unit", [&](bool ok, const std::string& e) { error = ok ? "loaded" : e; });
  net->LoadAppOpen("unit", [](bool, const std::string&) {});
  Run(2);
  EXPECT_EQ(error, eng::DesktopAdNetwork::kSwitchedOff);
  // Showing without a loaded ad is answered through onFailed and creates no card.
  net->ShowRewarded(Recording());
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"failed: No ad loaded"}));
  EXPECT_EQ(world.Find(eng::DesktopAdNetwork::kCardName), nullptr);
}

TEST_F(AdCardTest, AnAppOpenAdIsTheSameCard) {
  net->LoadAppOpen("unit", [](bool, const std::string&) {});
  Run(1.1);
  eng::AppOpenCallbacks cb;
  cb.onPresented = [this] { events.push_back("presented"); };
  cb.onImpression = [this] { events.push_back("impression"); };
  cb.onPaid = [this](const std::string& currency, int64_t) {
    events.push_back("paid " + currency);
  };
  cb.onDismissed = [this] { events.push_back("dismissed"); };
  net->ShowAppOpen(cb);
  ASSERT_TRUE(net->card());
  // One frame is enough for the three opening callbacks, and they must arrive in exactly this
  // order.
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"presented", "impression", "paid USD"}));
  // While it is up a second one cannot be presented.
  net->LoadAppOpen("unit", [](bool, const std::string&) {});
  Run(1.1);
  std::string failed;
  eng::AppOpenCallbacks second;
  second.onFailedToPresent = [&](const std::string& e) { failed = e; };
  net->ShowAppOpen(second);
  Frames(1);
  EXPECT_EQ(failed, "Another ad is on screen");
  Tap(CloseButton());
  Frames(1);
  // The first ad is still the one on screen and still has its callbacks: the refused attempt has
  // not replaced them.
  EXPECT_EQ(events.back(), "dismissed");
  EXPECT_EQ(world.Find(eng::DesktopAdNetwork::kCardName), nullptr);
}

// The card's words are the player's language, not English and not keys, and follow a change
// made while it is up; Arabic mirrors it (the close button to the left).
TEST_F(AdCardTest, TheCardSpeaksThePlayersLanguage) {
  using Ads = eng::DesktopAdNetwork;
  eng::Localization& loc = world.Get<eng::Localization>();
  auto label = [&](const char* name) {
    eng::GameObject* go = world.Find(std::string(Ads::kCardName) + "/" + name);
    return go ? go->GetComponent<eng::Text>()->text : std::string("<none>");
  };
  // The table's text must differ from the English words first. Otherwise a missing translation
  // that fell back to English would satisfy the comparison with the label.
  auto expectIn = [&](const char* language, Ads::Words title, Ads::Words note) {
    SCOPED_TRACE(language);
    const std::string wantTitle = loc.table().Text(title.key, language);
    const std::string wantNote = loc.table().Text(note.key, language);
    EXPECT_NE(wantTitle, title.english);
    EXPECT_NE(wantNote, note.english);
    EXPECT_EQ(label("Title"), wantTitle);
    EXPECT_EQ(label("Note"), wantNote);
  };
  loc.SetLanguage("German");
  // Taken before a card exists. An open card listens for language changes, and after both cards
  // have closed the number must be back at this value.
  const size_t listeners = loc.onLanguageChanged.listenerCount();
  LoadVideo();
  net->ShowRewarded(Recording());
  ASSERT_TRUE(net->card());
  expectIn("German", Ads::kVideoTitle, Ads::kVideoNote);
  EXPECT_FALSE(net->card()->transform().rightToLeft());
  // The card stays open across the change, so its labels and its direction have to be updated in
  // place.
  loc.SetLanguage("Arabic");
  expectIn("Arabic", Ads::kVideoTitle, Ads::kVideoNote);
  EXPECT_TRUE(net->card()->transform().rightToLeft());
  net->CloseEarly();
  Frames(1);

  net->LoadAppOpen("unit", [](bool, const std::string&) {});
  Run(1.1);
  // Empty callbacks are enough here, as just the words and the clean-up are looked at.
  net->ShowAppOpen({});
  ASSERT_TRUE(net->card());
  expectIn("Arabic", Ads::kAppOpenTitle, Ads::kAppOpenNote);
  net->CloseEarly();
  Frames(1);
  EXPECT_EQ(loc.onLanguageChanged.listenerCount(), listeners) << "a closed card still listens";
}

// An engine without the game's tables still shows readable words.
TEST_F(AdCardTest, WithoutTheTablesTheCardIsEnglish) {
  ScratchDir empty;
  eng::Localization& loc = world.Get<eng::Localization>();
  // Loading from an empty folder leaves no translations, so even with German chosen the card falls
  // back to the English words it carries itself.
  loc.Load(empty.path().string());
  loc.SetLanguage("German");
  LoadVideo();
  net->ShowRewarded(Recording());
  eng::GameObject* card = net->card();
  ASSERT_TRUE(card);
  EXPECT_EQ(world.Find(std::string(eng::DesktopAdNetwork::kCardName) + "/Title")
                ->GetComponent<eng::Text>()
                ->text,
            eng::DesktopAdNetwork::kVideoTitle.english);
  EXPECT_EQ(world.Find(std::string(eng::DesktopAdNetwork::kCardName) + "/Note")
                ->GetComponent<eng::Text>()
                ->text,
            eng::DesktopAdNetwork::kVideoNote.english);
}

// Loading takes one second and a video five. The checks fall at 0.5 s (loading), 1.1 s (ready),
// 5.1 s after showing (closed and loading again) and 1.3 s after that (ready).
TEST_F(AdCardTest, TheFacadeGoesLoadingReadyShowingClosedLoading) {
  world.CreateObject("AnalyticsController")->AddComponent<AnalyticsController>();
  auto* ads = world.CreateObject("AdsController")->AddComponent<AdsController>();
  ads->Init();
  using S = AdsController::VideoState;
  int rewards = 0, closes = 0;
  auto show = [&] {
    ads->ShowVideoReward([&] { ++rewards; }, nullptr, [&] { ++closes; },
                         ActionWatchVideo::AddHint_PopupMoreHint);
  };
  // The noted calls outlive a single test, so earlier ones are dropped before the exact comparison
  // below.
  gamelinks::NotedCalls().clear();
  Run(0.5);
  EXPECT_EQ(ads->state, S::Loading);
  show();  // still loading: the try-again notice
  EXPECT_EQ(gamelinks::NotedCalls(), std::vector<std::string>{"ConfirmBox s_Noti s_TryAgain"});
  EXPECT_FALSE(net->showing());

  Run(0.6);
  EXPECT_EQ(ads->state, S::Ready);
  show();
  EXPECT_EQ(ads->state, S::Showing);
  EXPECT_TRUE(Config2::Get().ShowingRewardedAd);
  Run(5.1);
  EXPECT_EQ(ads->state, S::Loading);  // closed, and the next one loading
  EXPECT_FALSE(Config2::Get().ShowingRewardedAd);
  // The counters are read a little later than the state. One reward in total also shows that the
  // first attempt, made while loading, was dropped and not kept for later.
  Run(0.3);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 1);
  Run(1);
  EXPECT_EQ(ads->state, S::Ready);
}

// --- the desktop game as a whole ---

namespace {

// Runs the unscripted game with the scratch folder as its data folder, so settings.json is read
// from there and analytics.jsonl ends up beside it.
struct DesktopGameTest : ::testing::Test {
  ScratchDir dir;
  LogCapture log;
  std::unique_ptr<app::GameApp> game;

  void Launch(const std::string& settings) {
    // The settings have to be on disk before the game is created and launched. On a second launch
    // the new game is built before the assignment destroys the old one, so a test quits the old
    // game first.
    WriteFile(dir.File("settings.json"), settings);
    game = std::make_unique<app::GameApp>(
        app::GameAppOptions{dir.path().string(), /*scripted=*/false, /*seed=*/1});
    game->Launch(nullptr);
  }
  void TearDown() override {
    // The pointer is empty when a test has already released the game itself.
    if (game) game->Quit();
  }
  World& world() { return *game->world(); }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) game->Frame(kFrame);
  }
  // The desktop shows the splash in real time: frames until the main scene has started.
  void RunUntilMainScene() {
    // Limited to 60 * 30 = 1800 frames, thirty seconds of game time, so a start that hangs fails
    // the check below instead of looping forever.
    for (int i = 0; i < 60 * 30 && !MainSceneStarted(world()); ++i) game->Frame(kFrame);
    ASSERT_TRUE(MainSceneStarted(world()));
  }
};

}  // namespace

TEST_F(DesktopGameTest, AnAppOpenCardAtLaunchThenEveryEventInTheAnalyticsFile) {
  Launch(R"({"ads": "available"})");
  Run(1.5);
  ASSERT_NE(world().Find(eng::DesktopAdNetwork::kCardName), nullptr) << "no app-open card";
  // Nobody taps here: the app-open card has to go away by itself when its time is up.
  Run(5);
  EXPECT_EQ(world().Find(eng::DesktopAdNetwork::kCardName), nullptr);
  RunUntilMainScene();
  {
    // The static Instance() calls work on the world currently in scope, so each block opens one.
    // It is closed again before the game runs its own frames.
    World::Scope scope(world());
    GameController* gc = GameController::Instance();
    ASSERT_TRUE(gc && gc->currentLevel);
    gc->currentLevel->RightAnswer();
  }
  Run(1.5);
  {
    World::Scope scope(world());
    GameController::Instance()->NextLevel();  // a level start sets the highest-level property
  }
  Run(0.5);
  // Quitting writes the closing time_play_game event. The game is then destroyed before the file
  // is read, so nothing is still writing to it.
  game->Quit();
  game.reset();

  std::vector<Json> lines = JsonLines(dir.File("analytics.jsonl"));
  // Gives the first line with that name, or -1. The ASSERT_GE checks below stop the test before a
  // -1 could be used as an index.
  auto at = [&](const std::string& name) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i]["name"] == name) return static_cast<int>(i);
    return -1;
  };
  const int time = at("time_play_level"), win = at("end_level"), quit = at("time_play_game");
  ASSERT_GE(time, 0);
  ASSERT_GE(win, 0);
  EXPECT_LT(time, win);
  // The position in the file is the order of logging: the level time comes before the level end,
  // and the quit event after both.
  EXPECT_GT(quit, win);
  EXPECT_EQ(lines[time]["params"]["level"], (Json{{"type", "integer"}, {"value", 1}}));
  EXPECT_EQ(lines[time]["params"]["time"]["type"], "floating");
  EXPECT_EQ(lines[win]["params"]["win"], (Json{{"type", "integer"}, {"value", 1}}));
  EXPECT_EQ(lines[quit]["params"]["time"]["type"], "floating");
  const int unlocked = at("Highest_Level_Unlocked");
  ASSERT_GE(unlocked, 0);
  EXPECT_EQ(lines[unlocked]["kind"], "user_property");
}

TEST_F(DesktopGameTest, AdsSwitchedOffAnswerTryAgain) {
  Launch(R"({"ads": "unavailable"})");
  Run(4);
  RunUntilMainScene();
  World::Scope scope(world());
  EXPECT_EQ(world().Find(eng::DesktopAdNetwork::kCardName), nullptr);
  AdsController* ads = AdsController::Instance();
  ASSERT_TRUE(ads);
  bool rewarded = false;
  ads->ShowVideoReward([&] { rewarded = true; }, nullptr, nullptr,
                       ActionWatchVideo::AddHint_PopupMoreHint);
  Run(1);
  // The box is looked for among the open popups by its component, so other popups may be open as
  // well.
  ConfirmBox* box = nullptr;
  for (BackObj* b : BaseScenes::openPopups(world()))
    if (auto* c = b->gameObject()->GetComponent<ConfirmBox>()) box = c;
  ASSERT_TRUE(box) << "no confirm box";
  // Compared with the localized text for the key, so the check holds in whatever language the game
  // starts.
  EXPECT_EQ(box->messegerText->text, eng::Localization::Text("s_TryAgain"));
  EXPECT_FALSE(rewarded);
  EXPECT_EQ(log.Count(LogLevel::Info, {"the reward video did not load: " +
                                       std::string(eng::DesktopAdNetwork::kSwitchedOff)}),
            1);
}

TEST_F(DesktopGameTest, RemoteValuesFromSettingsAddressStayForTheNextLaunch) {
  auto server = std::make_unique<ConfigServer>();
  server->Serve(R"({"default_hint": 7})");
  const std::string settings = R"({"remote_config_url": ")" + server->Url() + "\"}";
  // Asks for world() on each call, because the second launch replaces the game and its world.
  auto hints = [&] {
    World::Scope scope(world());
    return DataManager::Hint();
  };
  Launch(settings);
  // The answer comes in real time, so each frame is followed by a short sleep. The loop ends as
  // soon as 7 is visible to the game.
  for (int i = 0; i < 2000 && hints() != 7; ++i) {
    game->Frame(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(hints(), 7);
  EXPECT_EQ(server->hits, 1);
  game->Quit();

  server.reset();  // the next launch needs no server: the values are kept, the cache is fresh
  Launch(settings);
  RunUntilMainScene();
  Run(0.5);
  EXPECT_EQ(hints(), 7);
}

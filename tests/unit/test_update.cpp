// The update check against a real HTTP server on 127.0.0.1: the request the game sends (its
// address from the data folder's settings, every value percent-encoded) and what it does with
// each kind of answer.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/Constants.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "services/UpdateCheck.h"
#include "shell/BaseScenes.h"
#include "shell/SceneFlow.h"
#include "tests/unit/TestSupport.h"

using namespace eng;

namespace {

// Each fixture test boots the main scene against a loopback server whose next answer is already
// set, steps the world by hand until the request has finished, and then reads what the server
// received or whether the update box opened. The end of a request is seen only in captured log
// lines, so waiting means comparing a count with one taken earlier. The server handles requests on
// other threads, so a mutex guards what it shares with the test. The last test uses no server and
// calls the URL builder and the reply parser directly.
constexpr float kDt = 1 / 60.f;
constexpr const char* kPath = "/android/apps/control-new.php";

// An update-control server that answers what the test says and remembers what it was asked.
class UpdateServer {
 public:
  // The port is bound before the thread starts, so port() is valid once the constructor returns.
  // It needs no lock because nothing writes port_ after that.
  UpdateServer() {
    server_.Get(kPath, [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      ++hits_;
      // The target is the raw request line text, still percent-encoded, while the params are
      // already decoded. Both are kept so a test can check the encoding as well as the values.
      target_ = req.target;
      params_ = req.params;
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // Stopping makes listen_after_bind return, which lets join finish. A std::thread destroyed while
  // still joinable would terminate the process.
  ~UpdateServer() {
    server_.stop();
    thread_.join();
  }
  // Body and status change under one lock, so a request cannot get the new body with the old
  // status. The answer stays in force until the next call.
  void Answer(std::string body, int status = 200) {
    std::lock_guard<std::mutex> lock(mutex_);
    body_ = std::move(body);
    status_ = status;
  }
  int port() const { return port_; }
  int hits() {
    std::lock_guard<std::mutex> lock(mutex_);
    return hits_;
  }
  std::string target() {
    std::lock_guard<std::mutex> lock(mutex_);
    return target_;
  }
  std::string Param(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = params_.find(key);
    // The marker tells a parameter that was not sent from one sent with an empty value.
    return it == params_.end() ? "(none)" : it->second;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  int port_ = 0;
  int hits_ = 0;
  int status_ = 200;
  std::string body_ = "{}";
  std::string target_;
  httplib::Params params_;
};

std::string Reply(int status, int version, int offsetShow = 0) {
  return R"({"update": {"status": )" + std::to_string(status) + R"(, "offset_show": )" +
         std::to_string(offsetShow) +
         R"(, "title": "s_update_title", "description": "s_update_description",)"
         R"( "url_store": "https://store.example/app", "url_store_ios": "", "version": )" +
         std::to_string(version) + "}}";
}

class UpdateCheckTest : public ::testing::Test {
 protected:
  // The world goes first because Boot gave it a raw pointer to the store.
  void TearDown() override {
    world_.reset();
    store_.reset();
  }

  // A first launch with this settings.json (none when empty) and the computer's HTTP client.
  void Boot(const std::string& settings) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the boot below can read it.
    if (!settings.empty()) std::ofstream(dir_.File("settings.json")) << settings;
    store_ = std::make_unique<PreferenceStore>(dir_.File("preferences.db"));
    world_ = std::make_unique<World>();
    World::Scope scope(*world_);
    world_->Singleton<PreferenceStore>() = store_.get();
    auto p = Platform::Scripted();
    // Only the web and ad parts are replaced. The rest of the platform stays scripted, which is
    // why a test can expect a fixed device id.
    p->web = std::make_unique<HttpWebRequest>(5);
    p->ads = std::make_unique<NoAdNetwork>();
    platform_ = &Platform::Install(*world_, std::move(p));
    ASSERT_NE(BootMainScene(*world_), nullptr);
    Frames(2);
  }
  std::string LocalSettings() {
    // The code holds a space and a slash so that encoding shows: "QV CODE/1" has to travel as
    // QV%20CODE%2F1.
    return R"({"update_control_url": "http://127.0.0.1:)" + std::to_string(server_.port()) +
           R"(/", "update_control_code": "QV CODE/1"})";
  }
  void Frames(int n) {
    World::Scope scope(*world_);
    for (int i = 0; i < n; ++i) world_->Step(kDt);
  }
  // Lines the check writes when its request has finished, one way or the other.
  int Finished() {
    int n = 0;
    // rfind with position 0 is a starts-with test. A line adds one at most, and the whole captured
    // log is counted each time, so only the difference between two calls tells of a new request.
    for (const auto& l : log_.lines)
      n += l.text.rfind("POST ", 0) == 0 || l.text.rfind("HTTP/1.1 ", 0) == 0 ||
           l.text.rfind("Request to ", 0) == 0;
    return n;
  }
  // Runs frames until one more request has finished (or a generous bound).
  void AwaitReply(int finishedBefore) {
    // The sleep gives the network threads real time to work. 3000 rounds are 50 simulated seconds
    // at 1/60 each, but at least 3 real ones.
    for (int i = 0; i < 3000 && Finished() == finishedBefore; ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(Finished(), finishedBefore) << "the request did not finish";
    // Two more frames let the game act on the reply before the caller looks at the result.
    Frames(2);
  }
  // One check: whether it opened the update box (closed again for the next one).
  bool Check() {
    World::Scope scope(*world_);
    // The count is taken before the request starts. Taken later, it could already include a fast
    // reply, and the wait would run to its bound and fail.
    const int before = Finished();
    GameController::Instance()->GetDataUpdateVersion();
    AwaitReply(before);
    UpdateNewVersionBox* box = world_->FindObjectOfType<UpdateNewVersionBox>(true);
    // The box object can exist while switched off, so finding it is not enough.
    const bool opened = box && box->gameObject()->activeSelf();
    if (opened) {
      // A required update cannot be closed by the player; the test puts it away.
      box->gameObject()->SetActive(false);
      // Only the object was switched off above, so the flag is cleared by hand to keep it out of
      // the next check.
      BaseScenes::isLockEscape(*world_) = false;
      Frames(2);
    }
    return opened;
  }

  // Members are destroyed in reverse order, so the folder outlives the store whose database lies
  // in it.
  qvtest::ScratchDir dir_;
  qvtest::LogCapture log_;
  UpdateServer server_;
  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<World> world_;
  Platform* platform_ = nullptr;
};

TEST_F(UpdateCheckTest, TheStartUpRequestCarriesEveryValueEncoded) {
  server_.Answer("{}");
  Boot(LocalSettings());
  // The boot itself sends this request. The baseline is 0 because log capture began with the
  // fixture, so a reply that arrived during Boot's own frames still counts.
  AwaitReply(0);
  ASSERT_EQ(server_.hits(), 1);
  EXPECT_EQ(server_.Param("code"), "QV CODE/1");
  EXPECT_EQ(server_.Param("date_install"), "1/15/2026 10:00:00 AM");
  EXPECT_EQ(server_.Param("version"), std::to_string(Config::VersionCodeAll()));
  EXPECT_EQ(server_.Param("deviceID"), "scripted-device-0001");
  EXPECT_EQ(server_.Param("country"), "English");
  EXPECT_EQ(server_.Param("id_partner"), "1");
  EXPECT_EQ(server_.Param("packageName"), "com.quorvel.app");
  const std::string target = server_.target();
  EXPECT_EQ(target.rfind(std::string(kPath) + "?code=QV%20CODE%2F1&date_install=", 0), 0u);
  EXPECT_NE(target.find("date_install=1%2F15%2F2026%2010%3A00%3A00%20AM&"), std::string::npos);
  // A plus sign would also decode to a space, so only the raw target can show how spaces are sent.
  EXPECT_EQ(target.find(' '), std::string::npos);
  EXPECT_GE(log_.Count(LogLevel::Info, {"POST {}"}), 1);
}

TEST_F(UpdateCheckTest, WithoutTheSettingNothingIsAsked) {
  Boot("");
  Frames(10);
  World::Scope scope(*world_);
  GameController::Instance()->GetDataUpdateVersion();
  Frames(10);
  EXPECT_EQ(server_.hits(), 0);
  // One line comes from the boot and one from the explicit call.
  EXPECT_EQ(log_.Count(LogLevel::Info, {"no update_control_url"}), 2);
}

TEST_F(UpdateCheckTest, AnswersDecideWhetherTheBoxOpens) {
  const int installed = Config::VersionCodeAll();
  server_.Answer("{}");
  Boot(LocalSettings());
  AwaitReply(0);
  World::Scope scope(*world_);
  // The stored offer time is moved back instead of the clock being moved forward.
  auto lastOfferAgo = [&](int seconds) {
    DataManager::SetLastTimeShowPopupUpdate(platform_->deviceClock->Now().AddSeconds(-seconds));
  };
  // An offer (status 1) waits for its interval: with 3600, an offer 600 seconds ago keeps the box
  // closed and one 7200 seconds ago opens it. A required update (status 2) opens even at 0
  // seconds, but only for a newer version. The server error row carries a body that opens the box
  // under status 200, so the 500 alone keeps it closed.
  struct Case {
    const char* what;
    std::string body;
    int httpStatus;
    int lastOfferSecondsAgo;
    bool opens;
  } cases[] = {
      {"required, same version", Reply(2, installed), 200, 0, false},
      {"required, newer", Reply(2, installed + 1), 200, 0, true},
      {"required again", Reply(2, installed + 1), 200, 0, true},
      {"offered, last offer 10 min ago", Reply(1, installed + 1, 3600), 200, 600, false},
      {"offered, last offer 2 h ago", Reply(1, installed + 1, 3600), 200, 7200, true},
      {"offered, older version", Reply(1, installed - 1, 0), 200, 7200, false},
      {"nothing to show", Reply(3, installed + 1, 0), 200, 7200, false},
      {"no update member", R"({"news": 1})", 200, 7200, false},
      {"not JSON", "<html>busy</html>", 200, 7200, false},
      {"server error", Reply(2, installed + 1), 500, 7200, false},
  };
  // The rows share one world and run in order, so each relies on Check having put the previous box
  // away.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server_.Answer(c.body, c.httpStatus);
    lastOfferAgo(c.lastOfferSecondsAgo);
    EXPECT_EQ(Check(), c.opens);
  }
}

TEST_F(UpdateCheckTest, ADeclinedVersionStaysQuietUntilANewerOne) {
  const int v = Config::VersionCodeAll() + 5;
  server_.Answer("{}");
  Boot(LocalSettings());
  AwaitReply(0);
  World::Scope scope(*world_);
  auto longAgo = [&] {
    DataManager::SetLastTimeShowPopupUpdate(platform_->deviceClock->Now().AddSeconds(-86400));
  };
  server_.Answer(Reply(1, v, 60));
  longAgo();
  EXPECT_TRUE(Check());
  DataManager::SetIsDontShowAgain_PopupUpdate(true);  // the box's toggle
  // The offer time is pushed back again so that the 60 second interval cannot be what keeps the
  // box closed.
  longAgo();
  EXPECT_FALSE(Check());
  server_.Answer(Reply(1, v + 1, 60));
  EXPECT_TRUE(Check());
  // Offering the newer version has also cleared the player's choice, which held for the declined
  // version only.
  EXPECT_FALSE(DataManager::IsDontShowAgain_PopupUpdate());
}

TEST(UpdateCheckParts, RequestUrlAndReplyReading) {
  UpdateCheck::Query q{"1/2/2026 3:04:05 PM", 20201129, "id&=1", "Unknown", 1, "com.quorvel.app"};
  DesktopSettings none;
  EXPECT_EQ(UpdateCheck::RequestUrl(none, q), "");
  DesktopSettings s;
  // Both trailing slashes must go, leaving a single one before the path.
  s.updateControlUrl = "https://update.example:8443//";
  s.updateControlCode = "AB+C";
  EXPECT_EQ(UpdateCheck::RequestUrl(s, q),
            "https://update.example:8443/android/apps/control-new.php?code=AB%2BC"
            "&date_install=1%2F2%2F2026%203%3A04%3A05%20PM&version=20201129&deviceID=id%26%3D1"
            "&country=Unknown&id_partner=1&packageName=com.quorvel.app");

  qvtest::LogCapture log;
  auto full = UpdateCheck::ParseReply(Reply(1, 20210101, 3600));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->status, 1);
  EXPECT_EQ(full->offset_show, 3600);
  EXPECT_EQ(full->title, "s_update_title");
  EXPECT_EQ(full->url_store, "https://store.example/app");
  EXPECT_EQ(full->version, 20210101);
  auto odd = UpdateCheck::ParseReply(R"({"update": {"status": "2", "version": 20210101}})");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->status, 0);  // text where a number belongs: nothing to show
  EXPECT_EQ(log.Count(LogLevel::Warning, {"\"status\"", "expected a whole number"}), 1);
  // Cut to 32 bits, these would become 1, 2147483647 and -1, which could pass for real versions.
  for (const char* big : {"4294967297", "-2147483649", "18446744073709551615"}) {
    auto wide = UpdateCheck::ParseReply(std::string(R"({"update": {"status": 2, "version": )") +
                                        big + "}}");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->version, 0) << big;  // out of range: not read, never wrapped
    EXPECT_EQ(log.Count(LogLevel::Warning, {"\"version\"", big}), 1) << big;
  }
  EXPECT_EQ(UpdateCheck::ParseReply(R"({"update": {"version": 2147483647}})")->version, INT_MAX);
  // These give no reply at all, unlike the cases above, where a bad member reads as 0 and the rest
  // is kept.
  EXPECT_FALSE(UpdateCheck::ParseReply(R"({"update": 5})"));
  EXPECT_FALSE(UpdateCheck::ParseReply("[1, 2]"));
  EXPECT_FALSE(UpdateCheck::ParseReply(""));
  // Nesting this deep would run out of stack where a wrong-kind member is shown in the log.
  const int depth = 200000;
  // The brackets balance, so the text is valid JSON and only the depth limit refuses it.
  EXPECT_FALSE(UpdateCheck::ParseReply(R"({"update": {"title": )" + std::string(depth, '[') +
                                       std::string(depth, ']') + "}}"));
  EXPECT_EQ(log.Count(LogLevel::Warning, {"nested deeper than 64"}), 1);
}

}  // namespace

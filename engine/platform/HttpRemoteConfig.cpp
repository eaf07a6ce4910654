/*
 * Fetches key-value settings over HTTP and holds them in three layers: registered defaults, the
 * last fetched set and the activated set. A successful Fetch fills only fetched_; Activate copies
 * that to active_, and GetValue reads active_ before defaults_. Requests end in Advance, which
 * passes the response to Finish and from there to the waiting callers. Other answers go through
 * queue_, which Advance also drives, so the owner has to keep calling it. Fetched and activated
 * values are saved to the state file and read back by the constructor.
 */
#include "engine/platform/HttpRemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace {

using Json = nlohmann::json;

Json ToJson(const std::map<std::string, std::string>& values) {
  Json o = Json::object();
  for (const auto& [k, v] : values) o[k] = v;
  return o;
}

// A stored map of texts; anything else in it is dropped.
std::map<std::string, std::string> FromJson(const Json& o) {
  std::map<std::string, std::string> out;
  if (!o.is_object()) return out;
  for (const auto& [k, v] : o.items())
    if (v.is_string()) out[k] = v.get<std::string>();
  return out;
}

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(std::string url, std::string stateFile,
                                   std::function<DateTime()> utcNow,
                                   std::unique_ptr<IWebRequest> web)
    : url_(std::move(url)),
      stateFile_(std::move(stateFile)),
      now_(std::move(utcNow)),
      web_(std::move(web)) {
  if (!web_) web_ = std::make_unique<HttpWebRequest>(/*timeoutSeconds=*/5);
  // Without an address Load is skipped too, so values activated in an earlier run do not come
  // back.
  if (url_.empty())
    Debug::Log(
        "RemoteConfig: no remote_config_url in settings.json; the registered defaults apply");
  else
    Load();
}

std::map<std::string, std::string> HttpRemoteConfig::ParseValues(const std::string& body,
                                                                 std::string& error) {
  std::map<std::string, std::string> out;
  // Nesting is measured on the raw text, before the parser builds a tree from it.
  if (std::string deep = JsonNestingError(body, kMaxReplyDepth); !deep.empty()) {
    error = "the answer is " + deep;
    return out;
  }
  Json root = Json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    error = root.is_discarded()
                ? "the answer is not JSON"
                : "expected a JSON object of key -> value, found " + std::string(root.type_name());
    return out;
  }
  for (const auto& [k, v] : root.items()) {
    if (v.is_null()) continue;  // as good as absent
    // Strings are taken bare because dump would put quotes around them; 3 becomes "3", true
    // becomes "true" and objects become their JSON text.
    out[k] = v.is_string() ? v.get<std::string>() : v.dump();
  }
  return out;
}

void HttpRemoteConfig::Load() {
  std::error_code ec;
  if (stateFile_.empty() || !std::filesystem::exists(stateFile_, ec)) return;
  std::ifstream in(stateFile_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  Json state = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (state.is_discarded() || !state.is_object()) {
    Debug::LogError("RemoteConfig: " + stateFile_ +
                    " is not a JSON object; starting from the defaults");
    return;
  }
  // A value of the wrong kind is reported and read as absent, never thrown into the game.
  auto stringAt = [&](const char* key) -> std::string {
    auto it = state.find(key);
    if (it == state.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    Debug::LogError("RemoteConfig: " + stateFile_ + ": \"" + key + "\" is " + it->type_name() +
                    ", expected a string; the saved fetch is not used");
    return {};
  };
  // Activated values are restored before the address is compared, so they survive a change of
  // address while the fetched set does not.
  active_ = FromJson(state.value("active", Json::object()));
  // The cache belongs to the address it was fetched from.
  if (stringAt("url") != url_) return;
  const auto time = DateTime::Parse(stringAt("fetch_time"), DateTimeKind::Utc);
  // Without a readable time the age of the cache is unknown, so hasCache_ stays false and the next
  // Fetch asks the server.
  if (!time) return;
  fetched_ = FromJson(state.value("fetched", Json::object()));
  info_.fetchTime = *time;
  info_.status = LastFetchStatus::Success;
  hasCache_ = true;
}

void HttpRemoteConfig::Save() const {
  if (stateFile_.empty()) return;
  Json state;
  state["url"] = url_;
  // fetchTime means something only after a successful fetch, so both entries are left out until
  // then.
  if (hasCache_) {
    state["fetch_time"] = info_.fetchTime.ToString();
    state["fetched"] = ToJson(fetched_);
  }
  state["active"] = ToJson(active_);
  // Written beside and renamed, so a crash leaves the old file or the new one.
  const std::string tmp = stateFile_ + ".tmp";
  {
    // The inner block closes the file before it is renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << state.dump(1) << '\n';
    if (!out) {
      Debug::LogError("RemoteConfig: cannot write " + tmp);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, stateFile_, ec);
  if (ec) Debug::LogError("RemoteConfig: cannot replace " + stateFile_ + ": " + ec.message());
}

void HttpRemoteConfig::SetDefaults(std::vector<ConfigDefault> defaults,
                                   std::function<void()> done) {
  // Calls add up: a repeated key takes the newer text, and keys registered earlier stay.
  for (const auto& d : defaults) defaults_[d.key] = d.Text();
  if (done) queue_.Post(0, std::move(done));
}

void HttpRemoteConfig::Fetch(double cacheExpirationSeconds,
                             std::function<void(FetchTaskResult)> done) {
  const DateTime now = now_ ? now_() : DateTime();
  // Hands done to queue_ instead of calling it inside Fetch. The lambda holds done by reference
  // and moves it away, so it may run only during this call and once per path.
  auto answer = [this, &done](FetchTaskResult r) {
    if (done) queue_.Post(0, [done = std::move(done), r] { done(r); });
  };
  if (url_.empty()) {
    info_.status = LastFetchStatus::Failure;
    info_.reason = FetchFailureReason::Error;
    answer(FetchTaskResult::Faulted);
    return;
  }
  // While throttled, callers fail at once and no request goes out, even if the cache is still
  // fresh. A 429 received at 10:00:00 blocks until 10:01:00; at that exact second a fetch may go
  // out again.
  if (info_.status == LastFetchStatus::Failure && info_.reason == FetchFailureReason::Throttled &&
      now < info_.throttledEndTime) {
    answer(FetchTaskResult::Faulted);
    return;
  }
  // The age must be at least 0 and below the expiration. With 3600 s, a fetch 600 s old is reused;
  // an expiration of 0 forces a request, and so does a clock set back before fetchTime.
  if (hasCache_ && DateTime::SecondsBetween(info_.fetchTime, now) < cacheExpirationSeconds &&
      DateTime::SecondsBetween(info_.fetchTime, now) >= 0) {
    info_.status = LastFetchStatus::Success;
    info_.reason = FetchFailureReason::None;
    answer(FetchTaskResult::Completed);
    return;
  }
  // The caller joins the list before the test for a running request, so whoever arrives during one
  // is answered with it.
  if (done) waiting_.push_back(std::move(done));
  if (op_) return;  // one request at a time; every caller gets its answer
  ++requests_;
  op_ = web_->SendGet(url_);
}

void HttpRemoteConfig::Advance(double seconds) {
  queue_.Advance(seconds);
  if (op_ && op_->isDone()) {
    // op_ is emptied before Finish so that a callback calling Fetch can start a new request. The
    // local pointer keeps the response alive meanwhile.
    std::shared_ptr<WebOperation> op = std::move(op_);
    op_.reset();
    Finish(op->response());
  }
}

void HttpRemoteConfig::Finish(const WebResponse& response) {
  const DateTime now = now_ ? now_() : DateTime();
  // Tested ahead of response.error, so this status is recorded as Throttled and not as a plain
  // Error.
  if (response.status == 429) {
    info_.status = LastFetchStatus::Failure;
    info_.reason = FetchFailureReason::Throttled;
    info_.throttledEndTime = now.AddSeconds(kThrottleSeconds);
    Complete(FetchTaskResult::Faulted);
    return;
  }
  std::string error = response.error;
  std::map<std::string, std::string> values;
  // ParseValues writes into the same error, so a failed transfer and an unusable body share the
  // branch below. Both leave fetched_ and its time as they were.
  if (error.empty()) values = ParseValues(response.body, error);
  if (!error.empty()) {
    Debug::LogWarning("RemoteConfig: GET " + url_ + ": " + error);
    info_.status = LastFetchStatus::Failure;
    info_.reason = FetchFailureReason::Error;
    Complete(FetchTaskResult::Faulted);
    return;
  }
  // The new answer replaces the whole set, so a key the server no longer sends disappears from it.
  // The game sees no difference until Activate.
  fetched_ = std::move(values);
  hasCache_ = true;
  info_.status = LastFetchStatus::Success;
  info_.reason = FetchFailureReason::None;
  info_.fetchTime = now;
  Save();
  Complete(FetchTaskResult::Completed);
}

void HttpRemoteConfig::Complete(FetchTaskResult result) {
  // The list is moved out first because a callback may call Fetch, which appends to waiting_ and
  // would upset a loop running over it.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& done : waiting) done(result);
}

void HttpRemoteConfig::Activate(std::function<void(bool changed)> done) {
  // The whole maps are compared, so activating twice after one fetch reports true at most the
  // first time, and an identical fetch reports false.
  const bool changed = hasCache_ && active_ != fetched_;
  if (changed) {
    active_ = fetched_;
    Save();
  }
  if (done) queue_.Post(0, [done = std::move(done), changed] { done(changed); });
}

// Fetched values that are not yet activated are never returned here; a key found in neither map
// gives a default ConfigValue.
ConfigValue HttpRemoteConfig::GetValue(const std::string& key) {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end())
    return {it->second, ValueSource::Default};
  return {};
}

}  // namespace eng

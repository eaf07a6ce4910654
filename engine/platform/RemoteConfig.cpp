/*
 * Turns configuration text into typed values and plays a configuration service from memory. A
 * scripted value moves through three maps: served_ holds what the script put up, a completed fetch
 * copies it to fetched_, and Activate copies that to active_. GetValue looks in active_ first and
 * then in defaults_, so a served value stays hidden until a fetch has been delivered and an
 * activation has followed it. Values are kept as text, and the typed getters parse that text on
 * each read.
 */
#include "engine/platform/RemoteConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/platform/NumberText.h"

namespace eng {

namespace {
std::string_view Trim(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}
std::string Lower(std::string_view t) {
  std::string s;
  // Casting to unsigned char first is required: std::tolower is undefined for a negative char,
  // which a byte above 127 can be.
  for (char c : t) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

ConfigDefault::ConfigDefault(std::string k, float v)
    : key(std::move(k)), value(FloatAsDecimal(v)) {}

std::string ConfigDefault::Text() const {
  if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value)) return ShortestDecimal(*d);
  return std::get<std::string>(value);
}

std::optional<bool> ParseConfigBool(std::string_view text) {
  // Case and outer spaces do not matter: " Yes " becomes "yes" and reads as true.
  const std::string t = Lower(Trim(text));
  for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
    if (t == yes) return true;
  for (const char* no : {"0", "false", "f", "no", "n", "off", ""})
    if (t == no) return false;
  return std::nullopt;
}

std::optional<int> ParseConfigInt(std::string_view text) {
  std::string_view t = Trim(text);
  // std::from_chars accepts a minus sign but no plus, so "+5" would fail without this.
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  int v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text has to be used up: "12abc" stops at the a and gives nothing, and so does
  // 3000000000, which overflows an int.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseConfigDouble(std::string_view text) {
  std::string_view t = Trim(text);
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  double v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // std::from_chars also reads "inf" and "nan", hence the finite check. "1,5" stops at the comma
  // and is refused.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

ConfigRead<std::string> IRemoteConfig::GetString(const std::string& key) {
  ConfigValue v = GetValue(key);
  if (!v.known()) return {};
  return {std::move(v.text), v.source};
}

ConfigRead<int> IRemoteConfig::GetInt(const std::string& key) {
  ConfigValue v = GetValue(key);
  if (!v.known()) return {};
  // Text that does not parse still carries its source, so a caller can tell a bad value from an
  // unknown key.
  return {ParseConfigInt(v.text), v.source};
}

ConfigRead<float> IRemoteConfig::GetFloat(const std::string& key) {
  ConfigValue v = GetValue(key);
  if (!v.known()) return {};
  auto d = ParseConfigDouble(v.text);
  // Converting a double beyond the float range is undefined, so "1e39" gives no value instead.
  if (!d || std::fabs(*d) > std::numeric_limits<float>::max()) return {std::nullopt, v.source};
  return {static_cast<float>(*d), v.source};
}

ConfigRead<bool> IRemoteConfig::GetBool(const std::string& key) {
  ConfigValue v = GetValue(key);
  if (!v.known()) return {};
  return {ParseConfigBool(v.text), v.source};
}

void ScriptedRemoteConfig::SetDefaults(std::vector<ConfigDefault> defaults,
                                       std::function<void()> done) {
  ++setDefaultsCalls;
  // Merges into the earlier defaults: a repeated key takes the last text and other keys stay. The
  // values count from here on; only the callback waits for the queue.
  for (const auto& d : defaults) defaults_[d.key] = d.Text();
  if (done) queue_.Post(0, std::move(done));
}

void ScriptedRemoteConfig::Fetch(double cacheExpirationSeconds,
                                 std::function<void(FetchTaskResult)> done) {
  ++fetchCalls;
  lastCacheExpiration = cacheExpirationSeconds;
  // fetchOutcome and served_ are read when the queue runs this, so a script can still change both
  // between the call and the next Advance.
  queue_.Post(0, [this, done = std::move(done)] {
    // The outcome in force when the answer comes.
    FetchTaskResult result = FetchTaskResult::Completed;
    switch (fetchOutcome) {
      case FetchOutcome::Success:
        fetched_ = served_;
        info_.status = LastFetchStatus::Success;
        info_.reason = FetchFailureReason::None;
        info_.fetchTime = Now();
        break;
      case FetchOutcome::Error:
        info_.status = LastFetchStatus::Failure;
        info_.reason = FetchFailureReason::Error;
        result = FetchTaskResult::Faulted;
        break;
      case FetchOutcome::Throttled:
        info_.status = LastFetchStatus::Failure;
        info_.reason = FetchFailureReason::Throttled;
        // With the clock at 10:00 this gives 11:00. The failure cases leave fetchTime alone, so it
        // keeps the last success.
        info_.throttledEndTime = Now().AddHours(1);
        result = FetchTaskResult::Faulted;
        break;
      case FetchOutcome::Pending:
        // result stays Completed here, so the callback hears Completed while Info() reports
        // Pending.
        info_.status = LastFetchStatus::Pending;
        info_.reason = FetchFailureReason::None;
        break;
      case FetchOutcome::Canceled:
        // info_ is left as the previous fetch set it.
        result = FetchTaskResult::Canceled;
        break;
    }
    if (done) done(result);
  });
}

void ScriptedRemoteConfig::Activate(std::function<void(bool changed)> done) {
  // Compared before the copy, so a second activation with no new fetch in between reports false.
  // The new values are readable at once, before done runs.
  const bool changed = active_ != fetched_;
  active_ = fetched_;
  if (done) queue_.Post(0, [done = std::move(done), changed] { done(changed); });
}

void ScriptedRemoteConfig::ServeActive(std::string key, std::string text) {
  // Written to all three maps, so a later fetch and activation carry the value along instead of
  // dropping it.
  served_[key] = text;
  fetched_[key] = text;
  active_[std::move(key)] = std::move(text);
}

ConfigValue ScriptedRemoteConfig::GetValue(const std::string& key) {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end())
    return {it->second, ValueSource::Default};
  return {};
}

}  // namespace eng

#pragma once
// The remote-config service: registered defaults, fetched values that become active when
// activated, typed reads that say where the value came from.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/platform/Scripted.h"

namespace eng {

enum class ValueSource { Static, Default, Remote };  // Static: the key is not known at all

// A default as the game registers it: bool, integer, floating or text.
struct ConfigDefault {
  ConfigDefault(std::string k, bool v) : key(std::move(k)), value(v) {}
  ConfigDefault(std::string k, int v) : key(std::move(k)), value(int64_t{v}) {}
  ConfigDefault(std::string k, int64_t v) : key(std::move(k)), value(v) {}
  ConfigDefault(std::string k, double v) : key(std::move(k)), value(v) {}
  ConfigDefault(std::string k, float v);
  ConfigDefault(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
  ConfigDefault(std::string k, const char* v) : key(std::move(k)), value(std::string(v)) {}
  std::string Text() const;  // "true", "5", "3.5", the text itself

  std::string key;
  std::variant<bool, int64_t, double, std::string> value;
};

// Reading of a value's text; empty when it does not parse.
std::optional<bool> ParseConfigBool(std::string_view text);      // 1/0, true/false, yes/no, on/off
std::optional<int> ParseConfigInt(std::string_view text);        // decimal, fits 32 bits
std::optional<double> ParseConfigDouble(std::string_view text);  // a point as decimal separator

struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::Static;
  bool known() const { return source != ValueSource::Static; }
};

template <class T>
struct ConfigRead {
  std::optional<T> value;  // empty when the key is unknown or its text does not parse
  ValueSource source = ValueSource::Static;
  T Or(T fallback) const { return value ? *value : std::move(fallback); }
};

enum class FetchTaskResult { Completed, Faulted, Canceled };
enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

struct FetchInfo {
  LastFetchStatus status = LastFetchStatus::NoFetchYet;
  FetchFailureReason reason = FetchFailureReason::None;
  DateTime fetchTime;         // of the last successful fetch
  DateTime throttledEndTime;  // when throttled
};

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  // Callbacks come later, on the main thread.
  virtual void SetDefaults(std::vector<ConfigDefault> defaults, std::function<void()> done) = 0;
  virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskResult)> done) = 0;
  virtual void Activate(std::function<void(bool changed)> done) = 0;
  virtual ConfigValue GetValue(const std::string& key) = 0;
  virtual FetchInfo Info() = 0;

  ConfigRead<std::string> GetString(const std::string& key);
  ConfigRead<int> GetInt(const std::string& key);
  ConfigRead<float> GetFloat(const std::string& key);
  ConfigRead<bool> GetBool(const std::string& key);
};

enum class FetchOutcome { Success, Error, Throttled, Pending, Canceled };

// Serves what a script put up (`remote KEY VALUE`); a fetch takes the served values, an
// activation makes them active. Defaults apply at once.
class ScriptedRemoteConfig : public IRemoteConfig, public ITickable {
 public:
  void SetDefaults(std::vector<ConfigDefault> defaults, std::function<void()> done) override;
  void Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskResult)> done) override;
  void Activate(std::function<void(bool changed)> done) override;
  ConfigValue GetValue(const std::string& key) override;
  FetchInfo Info() override { return info_; }
  void Advance(double seconds) override { queue_.Advance(seconds); }

  void Serve(std::string key, std::string text) { served_[std::move(key)] = std::move(text); }
  // Makes a served value active at once, as if fetched and activated.
  void ServeActive(std::string key, std::string text);

  FetchOutcome fetchOutcome = FetchOutcome::Success;
  std::function<DateTime()> now;  // time stamps of fetches; 0001-01-01 when unset
  int setDefaultsCalls = 0;
  int fetchCalls = 0;
  double lastCacheExpiration = 0;

 private:
  DateTime Now() const { return now ? now() : DateTime(); }
  ScriptedQueue queue_;
  std::map<std::string, std::string> defaults_, served_, fetched_, active_;
  FetchInfo info_;
};

}  // namespace eng

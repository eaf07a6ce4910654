#pragma once
// Remote configuration served by an HTTP endpoint that answers a JSON object of key -> value.
// A fetch runs on a worker thread (cpp-httplib) and is answered on the main thread by Advance.
// A successful fetch is cached for the expiration the caller asks for; the fetched and the
// activated values are kept in a file of the data folder, so a relaunch starts with the values
// activated last time. Without an address nothing is fetched and only the defaults apply.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/RemoteConfig.h"
#include "engine/platform/Scripted.h"
#include "engine/platform/WebRequest.h"

namespace eng {

class HttpRemoteConfig : public IRemoteConfig, public ITickable {
 public:
  // utcNow stamps fetches and measures the cache; web null means a real HTTP client.
  HttpRemoteConfig(std::string url, std::string stateFile, std::function<DateTime()> utcNow,
                   std::unique_ptr<IWebRequest> web = nullptr);

  void SetDefaults(std::vector<ConfigDefault> defaults, std::function<void()> done) override;
  void Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskResult)> done) override;
  void Activate(std::function<void(bool changed)> done) override;
  ConfigValue GetValue(const std::string& key) override;
  FetchInfo Info() override { return info_; }
  // Delivers what is due, and the answer of a finished request.
  void Advance(double seconds) override;

  // The text of each value of a server answer (texts as they are, other values as JSON);
  // empty and an error text when the body is not a JSON object.
  static std::map<std::string, std::string> ParseValues(const std::string& body,
                                                        std::string& error);

  static constexpr const char* kFileName = "remote_config.json";
  static constexpr double kThrottleSeconds = 60;  // after the server answers 429
  bool fetching() const { return op_ != nullptr; }
  int requestsSent() const { return requests_; }

 private:
  void Finish(const WebResponse& response);
  void Complete(FetchTaskResult result);
  void Load();
  void Save() const;

  std::string url_, stateFile_;
  std::function<DateTime()> now_;
  std::unique_ptr<IWebRequest> web_;
  ScriptedQueue queue_;
  std::shared_ptr<WebOperation> op_;
  std::vector<std::function<void(FetchTaskResult)>> waiting_;
  std::map<std::string, std::string> defaults_, fetched_, active_;
  FetchInfo info_;
  bool hasCache_ = false;  // fetched_ and info_.fetchTime come from a successful fetch
  int requests_ = 0;
};

}  // namespace eng

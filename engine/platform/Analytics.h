#pragma once
// The analytics service: a dependency check that says whether it can be used, events with named
// parameters in order, user properties.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/Scripted.h"

namespace eng {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* ToString(DependencyStatus status);

// One event parameter: text, integer or floating value.
struct AnalyticsParam {
  AnalyticsParam(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParam(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParam(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
  AnalyticsParam(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParam(std::string n, double v) : name(std::move(n)), value(v) {}
  // A float keeps its own shortest decimal form (0.1f is sent as 0.1).
  AnalyticsParam(std::string n, float v);

  // "12", "0.5", "SkipLevel": numbers in their shortest exact decimal form.
  std::string Text() const;

  std::string name;
  std::variant<std::string, int64_t, double> value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;
  // The parameter's text, or nullptr when the event has no such parameter.
  const AnalyticsParam* Find(const std::string& param) const;
  std::string ToString() const;  // "name(a=1, b=x)"
};

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  // Answers later, on the main thread.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void LogEvent(const std::string& name, std::vector<AnalyticsParam> params = {}) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

// Records everything it is sent (gating on readiness is the caller's business, as with the real
// service); optionally echoes each event to the developer log.
class ScriptedAnalytics : public IAnalytics, public ITickable {
 public:
  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name, std::vector<AnalyticsParam> params = {}) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void Advance(double seconds) override { queue_.Advance(seconds); }

  // Whether an event of that name was sent with at least these parameters (compared as text).
  bool HasEvent(const std::string& name,
                const std::vector<std::pair<std::string, std::string>>& params = {}) const;
  int CountEvents(const std::string& name) const;

  DependencyStatus status = DependencyStatus::Available;
  bool echoToLog = false;
  std::vector<AnalyticsEvent> events;
  std::map<std::string, std::string> userProperties;
  int dependencyChecks = 0;

 private:
  ScriptedQueue queue_;
};

}  // namespace eng

/*
 * Keeps analytics traffic in memory for later inspection and turns statuses, parameters and events
 * into text. Logged events are appended to events in the order sent, and the query methods scan
 * that list, matching parameters by their Text() form. The dependency check answers through
 * queue_, so its callback relies on Advance being called.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"
#include "engine/platform/NumberText.h"

namespace eng {

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "UnavailableOther";
}

// Widening 0.1f straight to double would give about 0.100000001490116, so the value goes through
// FloatAsDecimal first.
AnalyticsParam::AnalyticsParam(std::string n, float v)
    : name(std::move(n)), value(FloatAsDecimal(v)) {}

std::string AnalyticsParam::Text() const {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  return ShortestDecimal(std::get<double>(value));
}

const AnalyticsParam* AnalyticsEvent::Find(const std::string& param) const {
  for (const auto& p : params)
    if (p.name == param) return &p;
  return nullptr;
}

std::string AnalyticsEvent::ToString() const {
  std::string s = name + "(";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i) s += ", ";
    s += params[i].name + "=" + params[i].Text();
  }
  return s + ")";
}

void ScriptedAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  // Counted before the null test, so a call without a callback still shows in dependencyChecks.
  ++dependencyChecks;
  if (!done) return;
  // The answer is the status in force when it is delivered.
  queue_.Post(0, [this, done = std::move(done)] { done(status); });
}

void ScriptedAnalytics::LogEvent(const std::string& name, std::vector<AnalyticsParam> params) {
  events.push_back({name, std::move(params)});
  // params has been moved from by now, so the text is built from the stored event.
  if (echoToLog) Debug::Log("Analytics: " + events.back().ToString());
}

void ScriptedAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  userProperties[name] = value;
  if (echoToLog) Debug::Log("Analytics: user property " + name + " = " + value);
}

// An empty params matches on the name alone. An integer 12 matches "12"; when an event repeats a
// parameter name only the first one is compared, because Find stops there.
bool ScriptedAnalytics::HasEvent(
    const std::string& name, const std::vector<std::pair<std::string, std::string>>& params) const {
  for (const auto& e : events) {
    if (e.name != name) continue;
    bool all = true;
    for (const auto& [k, v] : params) {
      const AnalyticsParam* p = e.Find(k);
      if (!p || p->Text() != v) {
        all = false;
        break;
      }
    }
    if (all) return true;
  }
  return false;
}

int ScriptedAnalytics::CountEvents(const std::string& name) const {
  int n = 0;
  for (const auto& e : events) n += e.name == name;
  return n;
}

}  // namespace eng

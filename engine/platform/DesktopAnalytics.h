#pragma once
// Analytics that stay on the machine: every event and user property becomes one JSON line of
// analytics.jsonl in the data folder, with its time and the type of each parameter:
//   {"time":"2026-01-15 10:00:03.250","kind":"event","name":"end_level",
//    "params":{"level":{"type":"integer","value":4},"win":{"type":"integer","value":1}}}
// The dependency check answers after a short while: available when the file can be written.
#include <functional>
#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Scripted.h"

namespace eng {

class DesktopAnalytics : public IAnalytics, public ITickable {
 public:
  DesktopAnalytics(std::string filePath, std::function<DateTime()> now);

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name, std::vector<AnalyticsParam> params = {}) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void Advance(double seconds) override { queue_.Advance(seconds); }

  const std::string& filePath() const { return path_; }
  bool echoToLog = true;

  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr double kCheckSeconds = 0.25;
  // The JSON line of one record, without the line break.
  static std::string Line(DateTime time, const std::string& kind, const std::string& name,
                          const std::vector<AnalyticsParam>& params);

 private:
  void Append(const std::string& kind, const std::string& name,
              const std::vector<AnalyticsParam>& params);
  std::string path_;
  std::function<DateTime()> now_;
  ScriptedQueue queue_;
  bool writeFailed_ = false;  // reported once
};

}  // namespace eng

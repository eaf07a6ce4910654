/*
 * Writes each event and user property as its own JSON line at the end of a text file. LogEvent and
 * SetUserProperty both go through Append, which stamps the record with the injected clock, has
 * Line build the text and opens the file anew for that record. CheckDependencies runs later from
 * Advance and creates the parent folder, so records logged before it need that folder to exist
 * already.
 */
#include "engine/platform/DesktopAnalytics.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {

namespace {

// "YYYY-MM-DD HH:MM:SS.mmm"
std::string Stamp(DateTime t) {
  // The point, three digits and the terminator take five bytes; 7 ms becomes ".007".
  char ms[8];
  std::snprintf(ms, sizeof ms, ".%03d", t.Millisecond());
  return t.ToString() + ms;
}

nlohmann::ordered_json Typed(const AnalyticsParam& p) {
  nlohmann::ordered_json v;
  if (auto* s = std::get_if<std::string>(&p.value)) {
    v["type"] = "string";
    v["value"] = *s;
  } else if (auto* i = std::get_if<int64_t>(&p.value)) {
    v["type"] = "integer";
    v["value"] = *i;
  } else {
    v["type"] = "floating";
    v["value"] = std::get<double>(p.value);
  }
  return v;
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::string filePath, std::function<DateTime()> now)
    : path_(std::move(filePath)), now_(std::move(now)) {}

std::string DesktopAnalytics::Line(DateTime time, const std::string& kind, const std::string& name,
                                   const std::vector<AnalyticsParam>& params) {
  nlohmann::ordered_json line;
  line["time"] = Stamp(time);
  line["kind"] = kind;
  line["name"] = name;
  line["params"] = nlohmann::ordered_json::object();
  // Parameters are keyed by name, so a repeated name keeps only its last value; ordered_json keeps
  // the order of insertion.
  for (const AnalyticsParam& p : params) line["params"][p.name] = Typed(p);
  // Invalid UTF-8 in a name or value is replaced rather than stopping the line.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void DesktopAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  queue_.Post(kCheckSeconds, [this, done = std::move(done)] {
    std::error_code ec;
    const std::filesystem::path path(path_);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Append mode creates a missing file and leaves earlier records untouched, so the probe costs
    // no data.
    std::ofstream probe(path, std::ios::app);
    const DependencyStatus status =
        probe ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    if (!probe) Debug::LogError("Analytics: " + path_ + " cannot be written; nothing is recorded");
    if (done) done(status);
  });
}

void DesktopAnalytics::Append(const std::string& kind, const std::string& name,
                              const std::vector<AnalyticsParam>& params) {
  const DateTime time = now_ ? now_() : DateTime();
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  out << Line(time, kind, name, params) << '\n';
  // Flushing pushes the buffered line out now, so a failed write shows in the stream state tested
  // next.
  out.flush();
  if (!out && !writeFailed_) {
    // Later failures stay silent, or a full disk would log an error for every event.
    writeFailed_ = true;
    Debug::LogError("Analytics: cannot append to " + path_);
  }
}

void DesktopAnalytics::LogEvent(const std::string& name, std::vector<AnalyticsParam> params) {
  Append("event", name, params);
  if (echoToLog) Debug::Log("Analytics: " + AnalyticsEvent{name, params}.ToString());
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  Append("user_property", name, {{"value", value}});
  if (echoToLog) Debug::Log("Analytics: user property " + name + " = " + value);
}

}  // namespace eng

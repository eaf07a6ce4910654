/*
 * Keeps the list of scheduled reminders in memory and, for the desktop, mirrors it to a JSON file.
 * The desktop methods let the scripted base change the list first and then call Write, which saves
 * the complete list each time. Exact first times stay in the list; rounding to whole seconds
 * happens only in the log line and in ToJson.
 */
#include "engine/platform/Notifications.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {

namespace {
// A reminder's first time in whole seconds, rounded up: the delay is cut to whole seconds from
// a start that has a fraction, so the exact instant falls just before the intended second.
DateTime WholeSecondUp(DateTime t) {
  // For 10:00:00.250 the rest is a quarter second, so three quarters are added to give 10:00:01; a
  // whole second stays as it is.
  const int64_t rest = t.Ticks() % DateTime::kTicksPerSecond;
  return rest ? t.AddTicks(DateTime::kTicksPerSecond - rest) : t;
}
}  // namespace

void ScriptedNotifications::CancelAll() {
  ++cancelAllCalls;
  scheduled.clear();
}

void ScriptedNotifications::ScheduleRepeating(const NotificationRequest& request) {
  // Dropping the old entry here keeps ids unique, so the search can stop at the first match. The
  // replacement goes to the end of the list.
  for (size_t i = 0; i < scheduled.size(); ++i)
    if (scheduled[i].request.id == request.id) {
      scheduled.erase(scheduled.begin() + static_cast<long>(i));
      break;
    }
  DateTime at = now ? now().AddTicks(request.delayMs * DateTime::kTicksPerMillisecond) : DateTime();
  scheduled.push_back({request, at});
  if (echoToLog)
    Debug::Log("Notification " + std::to_string(request.id) + " at " +
               WholeSecondUp(at).ToString() + " every " + std::to_string(request.repeatMs / 1000) +
               " s: " + request.text);
}

const ScriptedNotifications::Scheduled* ScriptedNotifications::Find(int id) const {
  // The returned pointer leads into the vector and holds only until the schedule next changes.
  for (const auto& s : scheduled)
    if (s.request.id == id) return &s;
  return nullptr;
}

void DesktopNotifications::CancelAll() {
  ScriptedNotifications::CancelAll();
  // Writing after the clear puts an empty list in the file, so reminders of an earlier run do not
  // linger there.
  Write();
}

void DesktopNotifications::ScheduleRepeating(const NotificationRequest& request) {
  ScriptedNotifications::ScheduleRepeating(request);
  Write();
}

std::string DesktopNotifications::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Scheduled& s : scheduled)
    list.push_back({{"identifier", s.request.id},
                    {"first_time", WholeSecondUp(s.firstFire).ToString()},
                    {"period_seconds", s.request.repeatMs / 1000},
                    {"title", s.request.title},
                    {"message", s.request.text}});
  return nlohmann::json{{"notifications", list}}.dump(1) + "\n";
}

void DesktopNotifications::Write() const {
  if (file_.empty()) return;
  namespace fs = std::filesystem;
  // Written beside and renamed over, so a reader never sees half a schedule.
  const fs::path target(file_), part(file_ + ".part");
  std::error_code ec;
  {
    // The stream must be closed at the end of this block before the rename.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << ToJson();
    if (!out) {
      Debug::LogError("Notifications: cannot write " + part.string());
      return;
    }
  }
  fs::rename(part, target, ec);
  if (ec) Debug::LogError("Notifications: cannot replace " + target.string() + ": " + ec.message());
}

}  // namespace eng

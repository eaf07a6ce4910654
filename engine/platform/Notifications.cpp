#include "engine/platform/Notifications.h"

#include "engine/core/Log.h"

namespace eng {

void ScriptedNotifications::CancelAll() {
  ++cancelAllCalls;
  scheduled.clear();
}

void ScriptedNotifications::ScheduleRepeating(const NotificationRequest& request) {
  for (size_t i = 0; i < scheduled.size(); ++i)
    if (scheduled[i].request.id == request.id) {
      scheduled.erase(scheduled.begin() + static_cast<long>(i));
      break;
    }
  DateTime at = now ? now().AddTicks(request.delayMs * DateTime::kTicksPerMillisecond) : DateTime();
  scheduled.push_back({request, at});
  if (echoToLog)
    Debug::Log("Notification " + std::to_string(request.id) + " at " + at.ToString() + " every " +
               std::to_string(request.repeatMs / 1000) + " s: " + request.text);
}

const ScriptedNotifications::Scheduled* ScriptedNotifications::Find(int id) const {
  for (const auto& s : scheduled)
    if (s.request.id == id) return &s;
  return nullptr;
}

}  // namespace eng

#pragma once
// Local notifications scheduled on the device; they outlive the app until cleared.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

namespace eng {

struct NotificationRequest {
  int id = 0;
  std::string title;
  std::string text;
  int64_t delayMs = 0;                      // until the first time it fires
  int64_t repeatMs = 0;                     // period after that; 0 fires once
  uint8_t color[4] = {255, 255, 255, 255};  // background, RGBA
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string largeIcon;
  std::string soundName;
  std::string channel = "default";
};

class INotifications {
 public:
  virtual ~INotifications() = default;
  virtual void CancelAll() = 0;
  virtual void ScheduleRepeating(const NotificationRequest& request) = 0;
};

// Keeps the schedule for checks; with a clock it also notes when each first fires. A second
// notification with the same id replaces the first, as on the device.
class ScriptedNotifications : public INotifications {
 public:
  struct Scheduled {
    NotificationRequest request;
    DateTime firstFire;  // clock time at scheduling plus the delay (0001-01-01 without clock)
  };
  void CancelAll() override;
  void ScheduleRepeating(const NotificationRequest& request) override;
  const Scheduled* Find(int id) const;

  std::function<DateTime()> now;
  bool echoToLog = false;
  std::vector<Scheduled> scheduled;
  int cancelAllCalls = 0;
};

}  // namespace eng

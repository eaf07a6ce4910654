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
  bool echoToLog =
      false;  // a line per scheduled reminder: "Notification ID at TIME every N s: TEXT"
  std::vector<Scheduled> scheduled;
  int cancelAllCalls = 0;
};

// The desktop's schedule: kept as the scripted one, and written after every change to a JSON file
// (the data folder's notifications.json) that lists each reminder's identifier, first time,
// period, title and message. Start-up clears and refills it, so it always holds this run's.
class DesktopNotifications : public ScriptedNotifications {
 public:
  static constexpr const char* kFileName = "notifications.json";

  // Where the schedule goes; empty keeps it in memory only.
  void SetFile(std::string path) { file_ = std::move(path); }
  const std::string& file() const { return file_; }
  void CancelAll() override;
  void ScheduleRepeating(const NotificationRequest& request) override;

  // The schedule as written to the file.
  std::string ToJson() const;

 private:
  void Write() const;
  std::string file_;
};

}  // namespace eng

#pragma once
// The phone itself: vibration, links, reachability, language, identity, screen lock.
#include <string>
#include <vector>

namespace eng {

class IDevice {
 public:
  virtual ~IDevice() = default;
  virtual void Vibrate(int milliseconds) = 0;
  virtual void OpenURL(const std::string& url) = 0;
  virtual bool IsInternetReachable() = 0;
  // The system language by its English name ("English", "French"); "Unknown" when not known.
  virtual std::string SystemLanguage() = 0;
  virtual std::string DeviceUniqueId() = 0;
  virtual void SetKeepScreenAwake(bool awake) = 0;
};

// The English name of an ISO 639-1 code ("fr" -> "French"), or "Unknown".
std::string LanguageNameFromCode(const std::string& code);

// Desktop: links open in the browser, the language comes from the locale, vibration is a log
// line (and a request the window shows as a jolt), the network is taken as reachable.
class DesktopDevice : public IDevice {
 public:
  void Vibrate(int milliseconds) override;
  // Milliseconds asked for since the last call (the longest request), for the window.
  int TakeVibration();
  int vibrationRequests() const { return vibrationRequests_; }
  void OpenURL(const std::string& url) override;
  bool IsInternetReachable() override { return true; }
  std::string SystemLanguage() override;
  std::string DeviceUniqueId() override;
  void SetKeepScreenAwake(bool awake) override;

 private:
  int pendingVibration_ = 0;
  int vibrationRequests_ = 0;
};

// Play scripts and tests set what the device reports and read back what it was asked to do.
class ScriptedDevice : public IDevice {
 public:
  void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
  void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
  bool IsInternetReachable() override { return online; }
  std::string SystemLanguage() override { return language; }
  std::string DeviceUniqueId() override { return uniqueId; }
  void SetKeepScreenAwake(bool awake) override { keepScreenAwake = awake; }

  bool online = true;
  std::string language = "English";
  std::string uniqueId = "scripted-device-0001";
  std::vector<int> vibrations;
  std::vector<std::string> openedUrls;
  bool keepScreenAwake = false;
};

}  // namespace eng

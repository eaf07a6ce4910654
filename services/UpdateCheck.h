#pragma once
// The update check: asks the update-control server of the data folder's settings whether a newer
// version exists and hands its answer to the game controller. Without "update_control_url" in
// settings.json no request is made.
#include <optional>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/scene/ComponentRegistry.h"
#include "shell/UpdateNewVersionBox.h"

class GameController;

namespace UpdateCheck {

// The six query values of the request, in their order.
struct Query {
  std::string date_install;  // install time as the device's general date and long time
  int version = 0;
  std::string deviceID;
  std::string country;  // the device's system language by name ("English", "Unknown")
  int id_partner = 0;
  std::string packageName;

  // This device and install.
  static Query Current();
};

// The request address: the server of update_control_url, then the endpoint's path with every
// value percent-encoded. Empty when the settings name no server.
std::string RequestUrl(const eng::DesktopSettings& settings, const Query& query);

// The "update" member of a reply. Empty when the body is not JSON or has no "update" object;
// members that are missing or of the wrong kind keep their defaults (and are reported).
std::optional<UpdateStatus> ParseReply(const std::string& body);

// Starts the request as a routine of the controller's object; the answer goes to SetUpdate.
void Start(GameController& gc);

}  // namespace UpdateCheck

// Scene configuration: checks for an update when the main scene starts.
class CheckUpdateOnStart : public eng::Component {
  QV_COMPONENT(CheckUpdateOnStart)
 protected:
  void Start() override;
};

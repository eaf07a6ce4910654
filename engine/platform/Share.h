#pragma once
// The system share sheet.
#include <string>
#include <vector>

namespace eng {

struct ShareFile {
  std::string path;
  std::string mimeType;
};

struct ShareRequest {
  std::string subject;
  std::string text;
  std::string targetPackage;  // empty: let the player choose
  std::vector<ShareFile> files;
};

class IShare {
 public:
  virtual ~IShare() = default;
  virtual void Share(const ShareRequest& request) = 0;
};

// Desktop: the text goes to the clipboard (when a window exists) and to the log.
class DesktopShare : public IShare {
 public:
  void Share(const ShareRequest& request) override;
};

class ScriptedShare : public IShare {
 public:
  void Share(const ShareRequest& request) override { shared.push_back(request); }
  std::vector<ShareRequest> shared;
};

}  // namespace eng

#pragma once
// The system share sheet.
#include <functional>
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

// How a share ended: handed over (logged only), copied to the clipboard, or given up.
enum class ShareResult { Shared, Copied, Cancelled };
using ShareDone = std::function<void(ShareResult)>;

class IShare {
 public:
  virtual ~IShare() = default;
  // onDone (may be empty) runs once, when the share counts as finished.
  virtual void Share(const ShareRequest& request, ShareDone onDone = nullptr) = 0;
};

// The clipboard text of a request: the subject and the text on two lines (either may be empty).
std::string ShareClipboardText(const ShareRequest& request);

// Desktop: the subject and text go to the clipboard when a video subsystem is up (Copied), else
// only to the log (Shared). Handing them over is the whole share, so onDone runs at once.
class DesktopShare : public IShare {
 public:
  void Share(const ShareRequest& request, ShareDone onDone = nullptr) override;
};

// Records each request and finishes it at once with `result`, as the desktop one does.
class ScriptedShare : public IShare {
 public:
  void Share(const ShareRequest& request, ShareDone onDone = nullptr) override {
    shared.push_back(request);
    if (onDone) onDone(result);
  }
  std::vector<ShareRequest> shared;
  ShareResult result = ShareResult::Copied;
};

}  // namespace eng

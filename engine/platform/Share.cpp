/*
 * Shares on the desktop by logging the request, then copying its subject and text to the clipboard
 * where possible.
 */
#include "engine/platform/Share.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

std::string ShareClipboardText(const ShareRequest& request) {
  if (request.subject.empty()) return request.text;
  if (request.text.empty()) return request.subject;
  return request.subject + "\n" + request.text;
}

void DesktopShare::Share(const ShareRequest& request, ShareDone onDone) {
  std::string line = "Share: " + request.subject + " - " + request.text;
  for (const auto& f : request.files) line += " [" + f.path + "]";
  Debug::Log(line);
  // Stays Shared when video is not initialised, when there is nothing to copy, or when SDL refuses
  // the text; the callback still runs in each case.
  ShareResult result = ShareResult::Shared;
  const std::string clip = ShareClipboardText(request);
  if (SDL_WasInit(SDL_INIT_VIDEO) && !clip.empty()) {
    if (SDL_SetClipboardText(clip.c_str()) == 0)
      result = ShareResult::Copied;
    else
      Debug::LogWarning(std::string("Share: clipboard unavailable: ") + SDL_GetError());
  }
  if (onDone) onDone(result);
}

}  // namespace eng

#include "engine/platform/Share.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

void DesktopShare::Share(const ShareRequest& request) {
  std::string line = "Share: " + request.subject + " - " + request.text;
  for (const auto& f : request.files) line += " [" + f.path + "]";
  Debug::Log(line);
  if (SDL_WasInit(SDL_INIT_VIDEO) && !request.text.empty() &&
      SDL_SetClipboardText(request.text.c_str()) != 0)
    Debug::LogWarning(std::string("Share: clipboard unavailable: ") + SDL_GetError());
}

}  // namespace eng

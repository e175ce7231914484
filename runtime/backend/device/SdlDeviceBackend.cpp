/*
 * Passes device requests on to SDL, copying the strings SDL allocates into std::string before
 * freeing them.
 */
#include "runtime/backend/device/SdlDeviceBackend.h"

#include <SDL.h>

namespace rt {

std::string SdlDeviceBackend::systemLocale() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return {};
  std::string name;
  // Only the first, most preferred locale is used: "en" with country "US" gives "en_US", and
  // without a country just "en".
  if (locales[0].language) {
    name = locales[0].language;
    if (locales[0].country) name += std::string("_") + locales[0].country;
  }
  SDL_free(locales);
  return name;
}

bool SdlDeviceBackend::openUrl(const std::string& url) {
  // Reports success although nothing is opened, so callers go on as if it had been.
  if (!_openUrls) return true;
  return SDL_OpenURL(url.c_str()) == 0;
}

void SdlDeviceBackend::keepScreenAwake(bool awake) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlDeviceBackend::setTextInput(bool on) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

std::string SdlDeviceBackend::userDataFolder(const std::string& organisation,
                                             const std::string& application) {
  char* pref = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  // A null path becomes an empty string; SDL_free accepts null as well.
  std::string dir = pref ? pref : "";
  SDL_free(pref);
  return dir;
}

}  // namespace rt

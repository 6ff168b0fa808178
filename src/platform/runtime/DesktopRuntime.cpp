/*
 * Supplies SDL's platform name to the base class and maps keep-awake onto SDL's screen saver
 * switch.
 */
#include "platform/runtime/DesktopRuntime.h"

#include <SDL.h>

DesktopRuntime::DesktopRuntime(const std::string& model) : AppRuntime(SDL_GetPlatform(), model) {}

void DesktopRuntime::keepAwake(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

/*
 * Picks the error category, reading `isAndroid` only when `isMobile` is set.
 */
#include "base/Settings.h"

std::string Settings::errorCategory() const {
    if (!isMobile) return "GAME_ERROR_PC";
    return isAndroid ? "GAME_ERROR_ANDROID" : "GAME_ERROR_IOS";
}

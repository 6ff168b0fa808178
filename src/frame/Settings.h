#pragma once

#include <string>

// Version, build flags, the fixed bases of the God Hand and the player's options. One
// object, owned by Game. The options change only through the pause screen's toggles and the
// loading of a save; the build values never change at run time.
class Settings {
public:
    // Build values: the one place they are written down. None of them is a secret.
    static constexpr const char* VERSION = QUILLMERE_VERSION;
    static constexpr bool IS_MOBILE = true;
    static constexpr bool IS_ANDROID = true;
    static constexpr const char* ADS_APP_KEY = "41827034";
    // The game's title on the back-end service, sent with every login.
    static constexpr const char* BACKEND_TITLE_ID = "quillmere2";
    static constexpr const char* STORE_ID = "5094338021";
    static constexpr const char* ANALYTICS_PROPERTY = "UA-41058226-3";
    static constexpr const char* RATING_TITLE = "Rate Quillmere 2";
    static constexpr const char* RATING_MESSAGE =
        "Are your heroes worthy? Use your God Hand to rate Quillmere 2!";
    static constexpr const char* RATING_RATE = "Rate now";
    static constexpr const char* RATING_LATER = "Ask me later";
    static constexpr const char* RATING_NEVER = "Don't ask again";

    std::string version = VERSION;
    bool isMobile = IS_MOBILE;
    bool isAndroid = IS_ANDROID;
    int clickDamage = 20;
    int clickHeal = 85;

    bool zoom = true;
    bool soundEnabled = true;
    bool musicEnabled = true;
    bool inventoryPause = false;
    bool screenshake = true;
    bool screenflash = true;
    bool godPowers = true;
    bool tapUpgrades = true;
    bool optedOut = false;

    // The category of the uncaught-error report for this build.
    std::string errorCategory() const;
};

#pragma once

#include <array>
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
    // A build for store captures: no offer icons.
    static constexpr bool IS_CAPTURE = false;
    // The house videos: a video id of the video-hosting service and the advertised game's
    // store page, joined by "*". Placeholders of our own.
    static constexpr std::array<const char*, 3> HOUSE_VIDEOS{
        "qm2TrailerA*https://store.example.com/quillmere/brimlow",
        "qm2TrailerB*https://store.example.com/quillmere/tandrel",
        "qm2TrailerC*https://store.example.com/quillmere/skerrit"};
    static constexpr const char* VIDEO_PLAYER_SCRIPT = "https://video.example.com/player_api.js";
    // The store pages of the cross-promotion's five games, in the order of their pictures.
    static constexpr std::array<const char*, 5> CROSS_PROMOTION_LINKS{
        "https://store.example.com/quillmere/brimlow", "https://store.example.com/quillmere/tandrel",
        "https://store.example.com/quillmere/skerrit", "https://store.example.com/quillmere/orlumin",
        "https://store.example.com/quillmere/quasset"};
    static constexpr const char* OFFERWALL_HOST = "https://offers.example.com";
    static constexpr const char* OFFERWALL_APP_ID = "4827";

    std::string version = VERSION;
    bool isMobile = IS_MOBILE;
    bool isAndroid = IS_ANDROID;
    bool isCapture = IS_CAPTURE;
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

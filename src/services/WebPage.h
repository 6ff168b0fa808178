#pragma once

#include <string>

// The full-screen pages the game gives the native web view as text (the house video and the
// offerwall), the strip they leave at the top of the screen for the game's own countdown and
// close button, and the encoding of the values placed in a page address. Stateless.
class WebPage {
public:
    // What a page's script bridge puts before each report sent as an address change.
    static constexpr const char* BRIDGE_PREFIX = "quillmere-bridge://";

    // 128, 96, 64 or 32 device pixels by the viewport size.
    static int topMargin(int viewportWidth, int viewportHeight);
    // The report an address change carries ("play" or "link"), or "" when it is none.
    static std::string bridgeReport(const std::string& address);
    // Percent-encodes every byte outside the unreserved characters.
    static std::string urlEncode(const std::string& value);
    // The text escaped for a double-quoted attribute or script string.
    static std::string htmlEscape(const std::string& value);

    // The house-video page: one tappable surface over a player of the video-hosting service.
    static std::string housePage(const std::string& videoId, const std::string& playerScript);
    // The wall address of the offerwall service for the account and advertising id.
    static std::string offerwallAddress(const std::string& host, const std::string& appId,
                                        const std::string& playerId, const std::string& advertisingId);
    // A page holding the address in one frame that fills it.
    static std::string offerwallPage(const std::string& address);
};

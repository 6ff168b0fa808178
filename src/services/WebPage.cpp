#include "services/WebPage.h"

#include <cctype>
#include <cstdio>

int WebPage::topMargin(int viewportWidth, int viewportHeight) {
    if (viewportWidth >= 1280 && viewportHeight >= 1920) return 128;
    if (viewportWidth >= 960 && viewportHeight >= 1440) return 96;
    if (viewportWidth >= 640 && viewportHeight >= 960) return 64;
    return 32;
}

std::string WebPage::bridgeReport(const std::string& address) {
    std::string prefix = BRIDGE_PREFIX;
    if (address.compare(0, prefix.size(), prefix) != 0) return "";
    std::string report = address.substr(prefix.size());
    return report == "play" || report == "link" ? report : "";
}

std::string WebPage::urlEncode(const std::string& value) {
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        }
    }
    return out;
}

std::string WebPage::htmlEscape(const std::string& value) {
    std::string out;
    for (char c : value) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\\':
                out += "&#92;";
                break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
    return out;
}

std::string WebPage::housePage(const std::string& videoId, const std::string& playerScript) {
    std::string id = htmlEscape(videoId);
    std::string prefix = BRIDGE_PREFIX;
    return R"(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, user-scalable=no">
<style>
html, body { margin: 0; padding: 0; width: 100%; height: 100%; background: #000; overflow: hidden; }
#surface { position: fixed; top: 0; left: 0; right: 0; bottom: 0; display: block; }
#player { width: 100%; height: 100%; pointer-events: none; }
</style></head>
<body>
<a id="surface" href="#"><div id="player"></div></a>
<script>
var tapped = false, player = null;
function report(message) {
  if (window.bridge && window.bridge.postMessage) { window.bridge.postMessage(message); }
  else { window.location.href = ")" +
           prefix + R"(" + message; }
}
document.getElementById("surface").addEventListener("click", function (event) {
  event.preventDefault();
  if (!tapped) { tapped = true; if (player) player.playVideo(); report("play"); }
  else { report("link"); }
});
function onPlayerReady() {
  player.playVideo();
  setInterval(function () { player.playVideo(); }, 500);
}
function onVideoPlayerApiReady() {
  player = new VideoPlayer("player", { width: "100%", height: "100%", videoId: ")" +
           id + R"(",
    playerVars: { autoplay: 1, controls: 0, showinfo: 0 },
    events: { onReady: onPlayerReady, onStateChange: function () {} } });
}
</script>
<script src=")" +
           htmlEscape(playerScript) +
           R"("></script>
</body></html>
)";
}

std::string WebPage::offerwallAddress(const std::string& host, const std::string& appId,
                                      const std::string& playerId, const std::string& advertisingId) {
    return host + "/v1/wall?appid=" + urlEncode(appId) + "&playerid=" + urlEncode(playerId) +
           "&gaid=" + urlEncode(advertisingId);
}

std::string WebPage::offerwallPage(const std::string& address) {
    return R"(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, user-scalable=no">
<style>
html, body { margin: 0; padding: 0; width: 100%; height: 100%; overflow: hidden; }
iframe { position: fixed; top: 0; left: 0; right: 0; bottom: 0; width: 100%; height: 100%;
  border: none; margin: 0; padding: 0; overflow: hidden; z-index: 999999; }
</style></head>
<body>
<iframe src=")" +
           htmlEscape(address) +
           R"(" scrolling="no" frameborder="0">Your browser does not support iframes</iframe>
</body></html>
)";
}

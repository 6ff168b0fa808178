/*
 * Plays a house video in a web view over the paused game, below a strip with a countdown and a
 * close button. show() loads the next video; the page reports playback by an address or a script
 * message, and only then does update() count down. A touch on the close button runs completed(),
 * which passes a watched video to the offer's rewardHandler() and removes the page. update() must
 * keep running during the pause, or the button would not appear.
 */
#include "services/AdVideo.h"

#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/Arithmetic.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/browser/Browser.h"
#include "platform/clock/Clock.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "platform/webview/WebView.h"
#include "services/AdOffer.h"
#include "services/WebPage.h"

namespace {

Game& gameOf(AdOffer* offer) {
    return *offer->ui->director->game;
}

}  // namespace

AdVideo::AdVideo(AdOffer* owner) : adOffer(owner) {
    Game& game = gameOf(adOffer);
    supported = game.platform.webView().isSupported();
    for (const char* entry : Settings::HOUSE_VIDEOS) list.emplace_back(entry);
    // Shuffled once here; show() then walks the list in this order and starts over after the last
    // entry.
    game.random->randomizeArray(list);
    strip = std::make_shared<Container>();
    strip->visible = false;
    closeButton = game.imagePool->getImage("button/closeBig");
    // An empty image stands in for a missing picture, so later uses need no null test.
    if (!closeButton) closeButton = std::make_shared<Image>(nullptr);
    closeButton->name = "closeBig";
    closeButton->visible = false;
    closeButton->onTouch([this](TouchEvent& t) { closeTouch(t); });
    countdown = std::make_shared<TextField>(30, 30, "30", "16bfZX", -1, 0xFFFFFF);
    countdown->touchable = false;
    strip->addChild(countdown);
    strip->addChild(closeButton);
    game.layer->iap->addChild(strip);
}

AdVideo::~AdVideo() {
    WebView& view = gameOf(adOffer).platform.webView();
    if (showing) {
        // Detached before the view is disposed of, so no report reaches an object that is going
        // away.
        view.setListener({});
        view.dispose();
    }
    strip->removeFromParent();
}

void AdVideo::show() {
    Game& game = gameOf(adOffer);
    // Returns before the game is paused, and keeps the % below from dividing by zero.
    if (list.empty()) return;
    const std::string& entry = list[index];
    // "clip*page" gives the videoID "clip" and the url "page"; without a star the whole entry is
    // the id and openLink() does nothing.
    std::size_t star = entry.find('*');
    videoID = entry.substr(0, star);
    url = star == std::string::npos ? "" : entry.substr(star + 1);
    index = (index + 1) % list.size();
    playing = false;
    reported = false;

    WebView& view = game.platform.webView();
    const ScreenManager& screen = *game.screen;
    int margin = WebPage::topMargin(screen.viewportW, screen.viewportH);
    view.setListener({[this](const std::string& address) { addressChanged(address); },
                      [this](const std::string& message) { scriptMessage(message); }});
    // The view starts below the margin and is shorter by it, which leaves the strip uncovered.
    view.show(0, margin, screen.viewportW, screen.viewportH - margin, false);
    view.loadHtml(WebPage::housePage(videoID, Settings::VIDEO_PLAYER_SCRIPT));
    showing = true;
    shownAtMs = game.platform.clock().nowMs();

    timer = WATCH_FRAMES;
    countdown->text = "30";
    countdown->x = screen.width - COUNTDOWN_RIGHT;
    countdown->y = 0;
    closeButton->x = screen.width - CLOSE_RIGHT;
    closeButton->y = 0;
    countdown->visible = true;
    closeButton->visible = false;
    strip->visible = true;
    game.layer->main->visible = false;
    game.layer->ui->visible = false;
    game.pause();
}

void AdVideo::completed() {
    // The reward depends on watched(), but the page is removed either way.
    if (watched()) adOffer->rewardHandler();
    hide();
}

void AdVideo::hide() {
    Game& game = gameOf(adOffer);
    if (!showing) return;
    WebView& view = game.platform.webView();
    view.setListener({});
    view.dispose();
    showing = false;
    strip->visible = false;
    closeButton->visible = false;
    game.layer->main->visible = true;
    game.layer->ui->visible = true;
}

void AdVideo::update() {
    if (!showing) return;
    // The frame count stands still until playback is reported, so waiting for the page does not
    // count as watching.
    if (playing) --timer;
    if (timer > 0) {
        countdown->visible = true;
        // Rounded to whole seconds: 100 frames show 2, and the last 29 show 0.
        countdown->text = std::to_string(static_cast<int>(Arithmetic::roundHalfUp(timer / 60.0)));
        // Measured by the clock because the timer does not move before playback; without this a
        // page that fails to start could not be closed.
        bool stuck = !playing && gameOf(adOffer).platform.clock().nowMs() - shownAtMs >= NO_PLAYBACK_CLOSE_MS;
        closeButton->visible = stuck;
    } else {
        countdown->visible = false;
        closeButton->visible = true;
    }
}

void AdVideo::closeTouch(TouchEvent& touch) {
    // The touch goes on to the root, which leaves the pause once the page is gone.
    if (touch.phase == TOUCH_BEGAN && closeButton->visible && showing) completed();
}

void AdVideo::openLink() {
    if (!url.empty()) gameOf(adOffer).platform.browser().open(url);
}

void AdVideo::addressChanged(const std::string& address) {
    if (!showing) return;
    // The web view never follows the page away; only the bridge's two reports count.
    if (WebPage::bridgeReport(address).empty()) return;
    // The order gives the report its meaning: the first starts the countdown, later ones open the
    // link.
    if (!reported) {
        reported = true;
        playing = true;
    } else {
        openLink();
    }
}

// The message names its own meaning, so reported is neither read nor set here.
void AdVideo::scriptMessage(const std::string& message) {
    if (!showing) return;
    if (message == "link") {
        openLink();
    } else if (message == "play") {
        playing = true;
    }
}

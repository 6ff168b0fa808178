#include "services/Offerwall.h"

#include <limits>

#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Records.h"
#include "base/Settings.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "platform/webview/WebView.h"
#include "player/Gems.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/GemWallet.h"
#include "services/WebPage.h"

Offerwall::Offerwall(UI* owner) : ui(owner) {
    Game& game = *ui->director->game;
    icon = game.imagePool->picture("offerwall", "offerwall");
    icon->alpha = 0;
    icon->onTouch([this](TouchEvent& t) { iconTouch(t); });
    game.layer->ui->addChild(icon);
    closeButton = game.imagePool->picture("button/closeBig", "closeBig");
    closeButton->visible = false;
    // The closing touch goes on to the root handler.
    closeButton->onTouch([this](TouchEvent& t) {
        if (t.phase == TOUCH_BEGAN && pageShowing) close();
    });
    game.layer->iap->addChild(closeButton);
}

Offerwall::~Offerwall() {
    if (pageShowing) ui->director->game->platform.webView().dispose();
    icon->removeFromParent();
    closeButton->removeFromParent();
}

void Offerwall::show() {
    hidden = false;
    icon->alpha = 1;
    icon->visible = icon->touchable = true;
}

void Offerwall::hide() {
    hidden = true;
    icon->alpha = 0;
    icon->touchable = false;
}

void Offerwall::iconTouch(TouchEvent& touch) {
    if (touch.phase != TOUCH_BEGAN || icon->alpha <= 0.1) return;
    open();
    ui->director->game->soundManager->sfx("button");
    touch.stopPropagation();
}

void Offerwall::open() {
    Game& game = *ui->director->game;
    if (!game.settings->isMobile) {
        reward();
        return;
    }
    // No page without a web view: the game is not paused over nothing.
    if (!game.platform.webView().isSupported() || pageShowing) return;
    showPage();
}

void Offerwall::showPage() {
    Game& game = *ui->director->game;
    const ScreenManager& screen = *game.screen;
    WebView& view = game.platform.webView();
    int margin = WebPage::topMargin(screen.viewportW, screen.viewportH);
    view.setListener({});
    view.show(0, margin, screen.viewportW, screen.viewportH - margin, false);
    view.loadHtml(WebPage::offerwallPage(address()));
    pageShowing = true;
    closeButton->x = screen.width - CLOSE_RIGHT;
    closeButton->y = 0;
    closeButton->visible = true;
    game.layer->main->visible = false;
    game.layer->ui->visible = false;
    game.pause();
}

void Offerwall::close() {
    Game& game = *ui->director->game;
    game.platform.webView().dispose();
    pageShowing = false;
    closeButton->visible = false;
    game.layer->main->visible = true;
    game.layer->ui->visible = true;
    game.resume();
}

void Offerwall::reward(double amount) {
    Game& game = *ui->director->game;
    timeout = COOLDOWN_FRAMES;
    game.apis->wallet().backendGrantGems(amount, REASON);
    if (const nlohmann::json* row = game.embed->items.findFirst({"id"}, {"usable_soul"})) {
        ItemRecord stone(Records::clone(*row));
        stone.fields()["soulbound"] = true;
        ui->director->player->inventory().add(stone, false);
    }
}

std::string Offerwall::address() const {
    Game& game = *ui->director->game;
    return WebPage::offerwallAddress(Settings::OFFERWALL_HOST, Settings::OFFERWALL_APP_ID,
                                     game.apis->backendId, game.platform.device().advertisingId());
}

bool Offerwall::dark() const {
    Game& game = *ui->director->game;
    bool noPage = game.settings->isMobile && !game.platform.webView().isSupported();
    return timeout > 0 || hidden || !ui->director->player->gems().shown() || game.settings->optedOut ||
           noPage;
}

void Offerwall::update() {
    const ScreenManager& screen = *ui->director->game->screen;
    icon->x = screen.width - ICON_RIGHT;
    icon->y = ICON_TOP;
    if (timeout > std::numeric_limits<int>::min()) --timeout;
    icon->alpha += ((dark() ? 0 : 1) - icon->alpha) * 0.3;
}

/*
 * Shows an icon that opens a promotion panel, and grants gems when the panel's link is followed.
 * Touches change only the visible flag and the chosen game; update, run once a frame, carries the
 * flag over to the panel, places both pieces and decides at intervals whether the icon may show.
 * reward stamps the player's gearEarned, which cooldownOver reads to keep the icon away.
 */
#include "services/EarnGear.h"

#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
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
#include "platform/engine/Texture.h"
#include "platform/engine/TouchEvent.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/GemWallet.h"

EarnGear::EarnGear(UI* owner) : ui(owner) {
    Game& game = *ui->director->game;
    icon = game.imagePool->picture("earnGearButton", "earnGearButton");
    icon->visible = false;
    icon->onTouch([this](TouchEvent& t) {
        if (t.phase == TOUCH_BEGAN) toggle();
    });
    // In capture mode the icon is built but not put on the layer, so the rest of the class can use
    // it without a test.
    if (!game.settings->isCapture) game.layer->ui->addChild(icon);
    panel = std::make_shared<Container>();
    panel->visible = false;
    bg = game.imagePool->picture("earnGearFull", "earnGearFull");
    panel->addChild(bg);
    gamePicture = game.imagePool->picture(IMAGES[0], "earnGearGame");
    gamePicture->x = 41;
    gamePicture->y = 95;
    // The game pictures are drawn at half size.
    gamePicture->scaleX = gamePicture->scaleY = 2;
    panel->addChild(gamePicture);
    for (auto [text, y] : {std::pair{"FREE GEMS", 6.0}, std::pair{"TRY THIS GAME", 40.0},
                           std::pair{"TAP IT FOR 500 GEMS", 240.0}}) {
        auto line = std::make_shared<TextField>(260, 20, text, "16bfZX", -1, 0xFFE080);
        line->y = y;
        line->touchable = false;
        panel->addChild(line);
    }
    panel->onTouch([this](TouchEvent& t) { touch(t); });
    game.layer->iap->addChild(panel);
}

// The touch handlers hold this object's address, so the icon and panel are taken off their layers
// before it goes.
EarnGear::~EarnGear() {
    icon->removeFromParent();
    panel->removeFromParent();
}

void EarnGear::toggle() {
    visible ? close() : open();
}

void EarnGear::open() {
    visible = true;
    // The index serves both IMAGES, which has five entries, and the list of links.
    showGame(static_cast<int>(ui->director->game->random->rndInt(0, 4)));
}

void EarnGear::close() {
    visible = false;
}

void EarnGear::showGame(int index) {
    // Remembered so that reward opens the link of the game whose picture was chosen.
    currentAd = index;
    std::shared_ptr<Image> shown =
        ui->director->game->imagePool->getImage(IMAGES[static_cast<std::size_t>(index)]);
    if (shown) gamePicture->setTexture(shown->texture());
}

void EarnGear::touch(TouchEvent& event) {
    if (event.phase != TOUCH_BEGAN) return;
    InputManager& input = *ui->director->game->input;
    // Has to come before globalY is read, which would otherwise still hold the position of an
    // earlier touch.
    input.updateTouchPosition(event);
    // Measured from the panel's top. With the panel at y 155, a touch at 250 is 95 below and
    // follows the link, one at 170 is 15 below and closes, and one at 200 is 45 below and does
    // nothing.
    double below = input.globalY - panel->y;
    if (below > LINK_BELOW) {
        reward();
    } else if (below < CLOSE_STRIP) {
        close();
    }
}

void EarnGear::reward() {
    Director& director = *ui->director;
    Game& game = *director.game;
    game.platform.browser().open(Settings::CROSS_PROMOTION_LINKS[static_cast<std::size_t>(currentAd)]);
    game.apis->wallet().backendGrantGems(REWARD_GEMS, REASON);
    // Starts the cooldown without waiting for the grant's answer, in the same server time that
    // cooldownOver compares with.
    director.player->gearEarned = game.apis->serverNow();
    // Hidden at once, since update looks at the cooldown only every CHECK_FRAMES frames.
    icon->visible = false;
    close();
}

bool EarnGear::cooldownOver() const {
    // Zero means no reward yet. With a stamp of 20,000,000 and a present time of 10,000,000 the
    // stamp is 10,000,000 ahead, less than a cooldown, so the wait goes on; at a present time of
    // 5,000,000 it is 15,000,000 ahead and the wait is over.
    double earned = ui->director->player->gearEarned;
    double now = ui->director->game->apis->serverNow();
    // A stamp further ahead than a whole cooldown was made by a clock that has gone back.
    return earned == 0 || now - earned >= COOLDOWN_MS || earned - now > COOLDOWN_MS;
}

void EarnGear::update() {
    Director& director = *ui->director;
    ++tick;
    panel->visible = visible;
    // Between checks the icon keeps its state, so after leaving the hub or a dungeon it can stay
    // up to 119 frames more.
    if (tick % CHECK_FRAMES == 0) {
        bool area = director.state == Director::STATE_HUB || director.state == Director::STATE_DUNGEON;
        icon->visible = cooldownOver() && area;
    }
    const ScreenManager& screen = *director.game->screen;
    icon->x = screen.width - ICON_RIGHT;
    icon->y = ICON_TOP;
    // Placed anew each frame, so a changed screen size is followed. Rounding keeps the panel on
    // whole pixels: a width of 801 gives 401 - 130 = 271.
    panel->x = std::round(screen.width / 2.0) - PANEL_LEFT_OF_CENTRE;
    panel->y = std::round(screen.height / 2.0) - PANEL_ABOVE_CENTRE;
}

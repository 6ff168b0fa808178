/*
 * Keeps the balance in amount while easeAmount follows it for the displayed text. add() clamps a
 * change and calls update(), which moves the counter, runs down the fold hold and passes state on
 * to the drawer. load() changes amount alone, so the counter catches up over later updates.
 */
#include "player/Gold.h"

#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "player/Player.h"
#include "player/WalletDrawer.h"

Gold::Gold(Player* owner) : player(owner) {
    Game& game = *player->director->game;
    holder = std::make_shared<Container>();
    holder->x = LEFT;
    holder->y = TOP;
    drawer = std::make_unique<WalletDrawer>(*this, *holder);
    bg = game.imagePool->getImage("bgWallet");
    if (!bg) bg = std::make_shared<Image>(nullptr);
    bg->visible = true;
    bg->touchable = false;
    holder->addChild(bg);
    moneyTxt = std::make_shared<TextField>(76, 20, "0", FONT, FONT_SIZE, TEXT_COLOR);
    moneyTxt->hAlign = HAlign::Left;
    moneyTxt->x = 24;
    moneyTxt->y = 2;
    moneyTxt->touchable = false;
    holder->addChild(moneyTxt);
    drawer->addArrow(*holder);
    if (game.layer && game.layer->ui) game.layer->ui->addChild(holder);
    update();
}

Gold::~Gold() {
    if (drawer && drawer->foldBtn) drawer->foldBtn->removeEventListeners("touch");
    holder->removeFromParent();
}

void Gold::add(double value) {
    // Without this check a NaN would wipe the balance, since std::max(0.0, NaN) returns 0.0.
    if (std::isnan(value)) return;
    amount = std::max(0.0, amount + value);
    update();
}

void Gold::unfold() {
    folded = false;
    cantFold = HOLD_REFRESHES;
}

void Gold::fold(bool force) {
    if (cantFold <= 0 || force) folded = true;
}

void Gold::update() {
    Director& director = *player->director;
    // The hold counts calls, not time: add() also runs update() and so uses up one of the 40
    // refreshes.
    if (cantFold > 0) --cantFold;
    if (easeAmount != amount) {
        // Each update closes a quarter of the gap. From 0 towards 25, easeAmount becomes 6.25,
        // then 10.9375.
        easeAmount += (amount - easeAmount) / 4;
        // Close enough to show the balance itself.
        if (std::abs(amount - easeAmount) < 0.01) easeAmount = amount;
        moneyTxt->text = NumberText::ezNum(easeAmount);
    }
    // The arena overrides the hold left by unfold(), so the drawer cannot stay open there.
    if (director.isArena && !folded) fold(true);
    drawer->update(player->resetLevel, director.isArena);
    const std::string& state = director.state;
    holder->visible =
        state != Director::STATE_MENU && state != Director::STATE_LOGIN && state != Director::STATE_PAUSE;
}

void Gold::load(const nlohmann::json& saved) {
    if (!saved.is_number()) return;
    double value = saved.get<double>();
    // Infinity is refused, and a negative balance loads as 0.
    if (std::isfinite(value)) amount = std::max(0.0, value);
}

/*
 * Builds a plate with two texts on the ui layer and turns touches on it into level purchases. The
 * plate starts transparent and untouchable, and update() fades it in and out with the folded flag
 * of the player's Gold. touch() filters events and calls upgrade(), which spends gold and raises
 * level; setCost() then derives the price and both texts. Code that changes level must therefore
 * run setCost() afterwards, as setLevel() and upgrade() do.
 */
#include "player/GodHandUI.h"

#include <algorithm>
#include <cmath>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/SoundManager.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/Gold.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "player/Wallet.h"

namespace {

constexpr double TEXT_W = 60;
constexpr double TEXT_H = 18;
constexpr const char* GOD_HAND_LEVEL = PlayerStats::GOD_HAND_LEVEL;

}  // namespace

GodHandUI::GodHandUI(Player* owner) : player(owner) {
    Game& game = *player->director->game;
    holder = std::make_shared<Container>();
    holder->x = PLATE_X;
    holder->y = PLATE_Y;
    holder->alpha = 0;
    holder->touchable = false;
    bg = game.imagePool->getImage("tapPowerBg");
    if (!bg) bg = std::make_shared<Image>(nullptr);
    bg->name = "tapPowerBg";
    bg->color = PLATE_COLOR;
    holder->addChild(bg);
    // A background without width counts as 2 x 60 = 120 wide, which puts costText at 120 - 60 - 4
    // = 56.
    double width = bg->width() > 0 ? bg->width() : 2 * TEXT_W;
    levelText = std::make_shared<TextField>(TEXT_W, TEXT_H, "", FONT, FONT_SIZE, 0xFFFFFF);
    costText = std::make_shared<TextField>(TEXT_W, TEXT_H, "", FONT, FONT_SIZE, 0xFFDD44);
    levelText->x = 4;
    costText->x = width - TEXT_W - 4;
    levelText->y = costText->y = 2;
    levelText->touchable = costText->touchable = false;
    holder->addChild(levelText);
    holder->addChild(costText);
    holder->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
    game.layer->ui->addChild(holder);
    setCost();
}

GodHandUI::~GodHandUI() {
    holder->removeFromParent();
}

void GodHandUI::show() {
    hidden = false;
    holder->visible = true;
}

void GodHandUI::hide() {
    hidden = true;
    holder->visible = false;
}

void GodHandUI::setLevel(int value) {
    level = std::max(1, value);
    setCost();
}

void GodHandUI::setCost() {
    level = std::max(1, level);
    // The leading 8.0 makes the whole product a double, so a high level cannot overflow int. Level
    // 3 costs 8 x 27 = 216.
    cost = 8.0 * level * level * level;
    levelText->text = "LV." + NumberText::ezNum(level);
    costText->text = NumberText::ezNum(cost);
}

void GodHandUI::upgrade() {
    Director& director = *player->director;
    if (player->gold().amount < cost) {
        if (Hero* hero = player->roster().fastestHero()) hero->say(NO_GOLD);
        return;
    }
    director.observer->event(Observer::EVENT_GOD_HAND_UPGRADE);
    // Pay before setCost() runs, while cost still holds the price for the old level. Going from 2
    // to 3 takes 64 and then shows 216.
    player->wallet().getGold(-cost);
    ++level;
    setCost();
    director.game->soundManager->sfx("sell");
    // update() eases the scale back to 1: 1.5, 1.35, 1.245 and so on.
    for (auto& text : {levelText, costText}) text->scaleX = text->scaleY = POP;
    player->stats().setValueMax(GOD_HAND_LEVEL, level);
}

void GodHandUI::touch(TouchEvent& event) {
    if (event.phase == TOUCH_HOVER) {
        hovered = true;
        return;
    }
    hovered = false;
    player->director->ui->infoBox->hide(5);
    // Presses count once the fade passes one half. From 0 the alpha goes 0.3, then 0.51, so the
    // second update after unfolding enables them.
    if (event.phase != TOUCH_BEGAN || holder->alpha <= 0.5) return;
    upgrade();
    player->director->game->soundManager->sfx("button");
    event.stopPropagation();
}

void GodHandUI::update() {
    bool unfolded = !player->gold().folded;
    holder->touchable = unfolded;
    double target = unfolded ? 1 : 0;
    holder->alpha += (target - holder->alpha) * EASE;
    // The fade above still runs while hidden, but returning here keeps the visible = false set by
    // hide().
    if (hidden) return;
    const std::string& state = player->director->state;
    holder->visible = state != Director::STATE_MENU && state != Director::STATE_PAUSE;
    for (auto& text : {levelText, costText}) {
        text->scaleX += (1 - text->scaleX) * EASE;
        text->scaleY = text->scaleX;
    }
    bg->color = hovered ? 0xFFFFFF : PLATE_COLOR;
}

/*
 * Builds the dungeon panel with its buttons and moves it between an open and a closed state.
 * open() and close() switch the flag and the touch handling at once, while update() lets opacity
 * follow over the next frames. Buttons hang in the same container as the background, so they move
 * and fade with it.
 */
#include "interface/DungeonSelect.h"

#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "interface/DungeonSelectItem.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "player/HubWalk.h"
#include "player/Player.h"

DungeonSelect::DungeonSelect(Director* owner) : director(owner) {
    Game& game = *director->game;
    holder = std::make_shared<Container>();
    holder->name = "dungeonSelect";
    holder->alpha = 0;
    bg = game.imagePool->getImage("dungeonSelect");
    if (!bg) bg = std::make_shared<Image>(nullptr);
    bg->name = "dungeonSelect";
    bg->visible = true;
    bg->touchable = true;
    holder->addChild(bg);
    for (int number : DUNGEON_NUMBERS) list.push_back(std::make_unique<DungeonSelectItem>(this, number));
    holder->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
    game.layer->ui->addChild(holder);
    // Runs last because it needs the finished holder; in the hub state it also reaches through
    // director->player.
    close();
}

DungeonSelect::~DungeonSelect() {
    holder->removeEventListeners("touch");
    holder->removeFromParent();
}

void DungeonSelect::open() {
    opened = true;
    // Progress may have changed since the last opening, so locks and status lines are worked out
    // again here.
    for (auto& item : list) item->update();
    holder->touchable = true;
}

void DungeonSelect::close() {
    opened = false;
    holder->touchable = false;
    if (director->state == Director::STATE_HUB) {
        director->player->hubWalk().targetPos.reset();
        director->player->hubWalk().targetFun = nullptr;
    }
}

void DungeonSelect::update() {
    if (opened) {
        const ScreenManager& screen = *director->game->screen;
        holder->x = std::floor(screen.width * 0.5) - 130;
        holder->y = std::floor(screen.height * 0.5) - 80;
        // Each frame covers 30% of the remaining gap: 0, 0.3, 0.51, 0.657.
        holder->alpha += (1 - holder->alpha) * 0.3;
    } else {
        holder->alpha += (0 - holder->alpha) * 0.3;
    }
}

void DungeonSelect::touch(TouchEvent& event) {
    if (event.phase != "began") return;
    director->game->input->updateTouchPosition(event);
    // With a screen height of 480 the holder sits at y 160, so touches above y 204 close the
    // panel.
    if (event.globalY < holder->y + CLOSE_BAND) close();
}
